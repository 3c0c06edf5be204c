// Runs this test program again as a child with one test selected and an
// environment variable set for it, and waits for it to end.
#pragma once

#include <optional>
#include <string>

// The child's exit code, or nothing when it did not end within the patient
// bound (it is then ended).
std::optional<unsigned long> run_this_program(const std::string& test_filter, const wchar_t* variable,
                                              const std::wstring& value);
