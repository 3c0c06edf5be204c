/*
 * Collects what only the preprocessor's record and the raw tokens show, as JSON rows and as source
 * ranges. preprocessing_of walks the top-level cursors once for includes, macro definitions and
 * expansions, then goes through the files of the unit for their names and their noexcept keywords.
 * Includes and file names are kept for the whole unit, the rest only for files that is_reported
 * accepts. The expansions stay behind as offset ranges per file, which recording_macro searches
 * later to tell whether a place lies inside one.
 */
#include "preprocessing.hpp"

#include "json_text.hpp"

#include <set>

namespace gamecheck {

namespace {

const std::set<std::string> recording_macros = {"QUARN_CALL", "QUARN_CALL_INDIRECT", "QUARN_BLOCK", "QUARN_PARK"};

// The slash after the prefix is required, so "src/game" covers "src/game/a.cpp" but not
// "src/gameplay/a.cpp". A root must therefore be given without a slash at its end.
bool starts_with(const std::string& text, const std::string& prefix) {
    return text.size() > prefix.size() && text.compare(0, prefix.size(), prefix) == 0 && text[prefix.size()] == '/';
}

struct Extent {
    Place start;
    unsigned end;
};

// The file, line and start come from the beginning of the cursor's range; end is the offset just
// past it.
Extent extent_of(FileNames& names, CXCursor cursor) {
    const CXSourceRange range = clang_getCursorExtent(cursor);
    CXFile file = nullptr;
    unsigned line = 0, column = 0, start = 0, end = 0;
    clang_getFileLocation(clang_getRangeStart(range), &file, &line, &column, &start);
    clang_getFileLocation(clang_getRangeEnd(range), nullptr, nullptr, nullptr, &end);
    return {{names.of(file), line, start}, end};
}

// The tokens of a file as the compiler's lexer reads them.
template <typename Visit>
void each_token(CXTranslationUnit unit, CXSourceRange range, Visit visit) {
    CXToken* tokens = nullptr;
    unsigned count = 0;
    clang_tokenize(unit, range, &tokens, &count);
    for (unsigned i = 0; i < count; ++i)
        visit(tokens[i]);
    clang_disposeTokens(unit, tokens, count);
}

void add_noexcepts(CXTranslationUnit unit, CXFile file, const std::string& name, Preprocessing& found) {
    size_t size = 0;
    // Without loaded contents, or with an empty file, there is no range to tokenize.
    if (!clang_getFileContents(unit, file, &size) || size == 0)
        return;
    const CXSourceRange whole = clang_getRange(clang_getLocationForOffset(unit, file, 0),
                                               clang_getLocationForOffset(unit, file, static_cast<unsigned>(size)));
    each_token(unit, whole, [&](CXToken token) {
        // Working on tokens finds the keyword wherever it is written, also in code a conditional
        // leaves out, while the word in a comment or a string is a different kind of token.
        if (clang_getTokenKind(token) != CXToken_Keyword || take(clang_getTokenSpelling(unit, token)) != "noexcept")
            return;
        unsigned line = 0;
        clang_getFileLocation(clang_getTokenLocation(unit, token), nullptr, &line, nullptr, nullptr);
        found.noexcepts.push_back(JsonRow().text(name).number(line).done());
    });
}

// Whether an include directive names its file in angle brackets. A name a
// macro gives counts as quoted: its search is the longer one.
bool is_angled(CXTranslationUnit unit, CXCursor directive) {
    unsigned index = 0;
    bool angled = false;
    each_token(unit, clang_getCursorExtent(directive), [&](CXToken token) {
        if (clang_getTokenKind(token) == CXToken_Comment)
            return;
        // Tokens 0 and 1 are "#" and "include", so the third decides: an angled name starts with a
        // "<" token of its own, a quoted one is a single string token. Comments are skipped above
        // so they don't shift the count.
        if (index++ == 2)
            angled = take(clang_getTokenSpelling(unit, token)) == "<";
    });
    return angled;
}

unsigned offset_of(CXTranslationUnit unit, CXToken token) {
    unsigned offset = 0;
    clang_getFileLocation(clang_getTokenLocation(unit, token), nullptr, nullptr, nullptr, &offset);
    return offset;
}

// An object-like macro's replacement tokens. A function-like macro's name
// is followed at once by its parenthesis.
void add_macro(CXTranslationUnit unit, CXCursor definition, const Place& place, const std::string& name,
               Preprocessing& found) {
    JsonRow tokens;
    unsigned index = 0, name_end = 0;
    bool function_like = false;
    each_token(unit, clang_getCursorExtent(definition), [&](CXToken token) {
        const std::string text = take(clang_getTokenSpelling(unit, token));
        // The extent starts at the macro's name, not at the "#define". For "A (1)" the name ends
        // at offset 1 and the parenthesis stands at 2, so it belongs to the replacement; for
        // "A(x)" both are 1 and the macro takes parameters.
        if (index == 0)
            name_end = offset_of(unit, token) + static_cast<unsigned>(text.size());
        else if (index == 1 && text == "(" && offset_of(unit, token) == name_end)
            function_like = true;
        else
            tokens.text(text);
        ++index;
    });
    // A macro with an empty replacement is still recorded, with an empty token array.
    if (!function_like)
        found.macros.push_back(JsonRow().text(name).text(place.file).number(place.line).raw(tokens.done()).done());
}

} // namespace

bool is_reported(const Roots& roots, const std::string& file) {
    for (const std::string& root : roots) {
        if (starts_with(file, root))
            return true;
    }
    return false;
}

// Gives the empty string when the place is in no recorded expansion. Ranges include their start
// and exclude their end, and where several contain the place the first one recorded wins.
std::string Preprocessing::recording_macro(const Place& place) const {
    auto found = recording.find(place.file);
    if (found == recording.end())
        return {};
    for (const Expansion& expansion : found->second) {
        if (expansion.start <= place.offset && place.offset < expansion.end)
            return expansion.macro;
    }
    return {};
}

// The unit must have been parsed with a detailed preprocessing record; otherwise libclang offers
// no macro or inclusion cursors and those lists stay empty.
Preprocessing preprocessing_of(CXTranslationUnit unit, const Roots& roots, FileNames& names) {
    Preprocessing found;
    for (CXCursor cursor : children(clang_getTranslationUnitCursor(unit))) {
        const CXCursorKind kind = clang_getCursorKind(cursor);
        if (kind != CXCursor_MacroExpansion && kind != CXCursor_MacroDefinition && kind != CXCursor_InclusionDirective)
            continue;
        const Extent extent = extent_of(names, cursor);
        const std::string name = spelling(cursor);
        if (kind == CXCursor_InclusionDirective) {
            // Every include, the system headers' too: how each name was
            // looked up is what a cached parse holds to.
            found.includes.push_back(JsonRow()
                                         .text(extent.start.file)
                                         .number(extent.start.line)
                                         .text(names.of(clang_getIncludedFile(cursor)))
                                         .text(name)
                                         .number(is_angled(unit, cursor) ? 1 : 0)
                                         .done());
            continue;
        }
        if (!is_reported(roots, extent.start.file))
            continue;
        if (kind == CXCursor_MacroExpansion) {
            if (recording_macros.count(name))
                found.recording[extent.start.file].push_back({extent.start.offset, extent.end, name});
        } else {
            add_macro(unit, cursor, extent.start, name, found);
        }
    }
    // The visitor is handed to a C function, so it can't capture anything; what it needs travels
    // through this struct, which lives on the stack until the call returns.
    struct Files {
        CXTranslationUnit unit;
        const Roots* roots;
        FileNames* names;
        Preprocessing* found;
        std::set<std::string> seen;
    } files{unit, &roots, &names, &found, {}};
    clang_getInclusions(
        unit,
        [](CXFile file, CXSourceLocation*, unsigned, CXClientData data) {
            auto* state = static_cast<Files*>(data);
            const std::string name = state->names->of(file);
            // A header can be entered more than once in a unit. Only the first visit counts, or
            // its name and its noexcept rows would be repeated.
            if (!state->seen.insert(name).second)
                return;
            state->found->deps.push_back(quoted(name));
            if (is_reported(*state->roots, name))
                add_noexcepts(state->unit, file, name, *state->found);
        },
        &files);
    return found;
}

} // namespace gamecheck
