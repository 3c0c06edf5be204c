// Sets an environment variable for one test and restores it afterwards.
#pragma once

#include <cstdlib>
#include <optional>
#include <string>

class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const std::string& value) : name_(name) {
        if (const char* old = std::getenv(name))
            old_ = old;
        _putenv_s(name, value.c_str());
    }
    // An empty value removes the variable, so one that was not set before is unset again.
    ~ScopedEnvironment() { _putenv_s(name_, old_ ? old_->c_str() : ""); }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    // Only the pointer is kept: the name must outlive this object, as a string literal does.
    const char* name_;
    std::optional<std::string> old_;
};
