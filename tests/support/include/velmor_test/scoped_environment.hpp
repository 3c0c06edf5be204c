// Sets an environment variable for one test, or removes it (a null value),
// and puts back what was there when the test ends. Values are UTF-8.
#pragma once

#include <cstdlib>
#include <optional>
#include <string>

#ifdef _WIN32
#include <windows.h>
#endif

namespace velmor_test {

#ifdef _WIN32
// Windows keeps the environment twice: the system's block in UTF-16, which
// programs started from here inherit, and the C runtime's copy that getenv
// reads. Both are set; an empty value exists in the system's block only,
// since the runtime takes an empty value for a removal.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const char* value) : name_(wide(name)) {
        const DWORD size = GetEnvironmentVariableW(name_.c_str(), nullptr, 0);
        if (size != 0) {
            std::wstring old(size, L'\0');
            old.resize(GetEnvironmentVariableW(name_.c_str(), old.data(), size));
            old_ = old;
        }
        set(value != nullptr ? std::optional<std::wstring>(wide(value)) : std::nullopt);
    }
    ~ScopedEnvironment() { set(old_); }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    static std::wstring wide(const char* text) {
        const int length = MultiByteToWideChar(CP_UTF8, 0, text, -1, nullptr, 0);
        std::wstring converted(static_cast<size_t>(length), L'\0');
        MultiByteToWideChar(CP_UTF8, 0, text, -1, converted.data(), length);
        converted.pop_back();
        return converted;
    }
    void set(const std::optional<std::wstring>& value) const {
        _wputenv_s(name_.c_str(), value ? value->c_str() : L"");
        SetEnvironmentVariableW(name_.c_str(), value ? value->c_str() : nullptr);
    }

    std::wstring name_;
    std::optional<std::wstring> old_;
};
#else
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) {
            old_ = old;
        }
        if (value != nullptr) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }
    ~ScopedEnvironment() {
        if (old_) {
            ::setenv(name_, old_->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};
#endif

} // namespace velmor_test
