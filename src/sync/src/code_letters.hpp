// The letters of the codes people type from one device into another:
// Crockford's Base32 alphabet, with the letters that look like digits read
// as those digits.
#pragma once

namespace quarn::savesync {

inline constexpr char code_alphabet[] = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";

// Upper case, and O for zero, I and L for one.
inline char read_alike(char c) {
    if (c >= 'a' && c <= 'z')
        c = static_cast<char>(c - 'a' + 'A');
    if (c == 'O')
        return '0';
    if (c == 'I' || c == 'L')
        return '1';
    return c;
}

} // namespace quarn::savesync
