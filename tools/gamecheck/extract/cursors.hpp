// What the facts are read from: libclang's cursors over one parsed
// translation unit, as small helpers. Locations are given where a reader
// finds them: a macro's expansion names the line that invokes it.
#pragma once

#include <clang-c/Index.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace gamecheck {

std::string take(CXString text);
std::string spelling(CXCursor cursor);
std::string usr(CXCursor cursor);
// namespace::name of a declaration, anonymous namespaces left out.
std::string qualified_name(CXCursor cursor);

struct Place {
    std::string file; // real path, or empty outside any file
    unsigned line = 0;
    unsigned offset = 0;
};

// Real paths of a translation unit's files, looked up once each.
class FileNames {
public:
    std::string of(CXFile file);

private:
    std::unordered_map<CXFile, std::string> names_;
};

// Where the code of a location is expanded: for a macro, the line of its
// invocation.
Place expansion_place(FileNames& names, CXSourceLocation location);
Place start_of(FileNames& names, CXCursor cursor);

std::vector<CXCursor> children(CXCursor cursor);
// The expression under implicit conversions and parentheses.
CXCursor stripped(CXCursor expression);
// Whether any cursor of the tree, its root included, satisfies `test`.
bool any_in_tree(CXCursor root, const std::function<bool(CXCursor)>& test);

// The integer a constant expression (or a variable's initialiser) stands
// for, as the compiler evaluates it.
std::optional<int64_t> integer_value(CXCursor cursor);

bool is_function_kind(CXCursorKind kind);
// The arguments of a call as the call expression lists them.
std::vector<CXCursor> call_arguments(CXCursor call);

} // namespace gamecheck
