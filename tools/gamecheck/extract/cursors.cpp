/*
 * Turns libclang's C interface into helpers that return ordinary C++ values. Strings are copied
 * out and released in take(), which the other helpers use for text, and evaluation results are
 * released before integer_value() returns. Tree walks are either collected into a vector by
 * children() or searched with a predicate by any_in_tree(). FileNames is the only state kept
 * between calls, so one instance is passed to each lookup of a place in the same translation unit.
 */
#include "cursors.hpp"

namespace gamecheck {

// Consumes the CXString: the characters are copied before the dispose, and the caller must not use
// or dispose the string again. A null string becomes an empty one.
std::string take(CXString text) {
    const char* chars = clang_getCString(text);
    std::string result = chars ? chars : "";
    clang_disposeString(text);
    return result;
}

std::string spelling(CXCursor cursor) { return take(clang_getCursorSpelling(cursor)); }
std::string usr(CXCursor cursor) { return take(clang_getCursorUSR(cursor)); }

// Builds the name outwards from the cursor: f in class C in namespace a goes "f", "C::f",
// "a::C::f". An enclosing function adds nothing, so a local x of a::f is "a::x".
std::string qualified_name(CXCursor cursor) {
    std::string name = spelling(cursor);
    for (CXCursor parent = clang_getCursorSemanticParent(cursor); !clang_Cursor_isNull(parent);
         parent = clang_getCursorSemanticParent(parent)) {
        const CXCursorKind kind = clang_getCursorKind(parent);
        if (kind == CXCursor_TranslationUnit)
            break;
        if (kind == CXCursor_Namespace && clang_Cursor_isAnonymous(parent))
            continue;
        if (kind == CXCursor_Namespace || kind == CXCursor_StructDecl || kind == CXCursor_ClassDecl ||
            kind == CXCursor_EnumDecl || kind == CXCursor_UnionDecl) {
            const std::string outer = spelling(parent);
            if (!outer.empty())
                name = outer + "::" + name;
        }
    }
    return name;
}

std::string FileNames::of(CXFile file) {
    if (!file)
        return {};
    // The key is the file handle, which belongs to its translation unit, so a cache must not
    // outlive or span units.
    auto found = names_.find(file);
    if (found != names_.end())
        return found->second;
    std::string name = take(clang_File_tryGetRealPathName(file));
    if (name.empty())
        name = take(clang_getFileName(file));
    return names_.emplace(file, name).first->second;
}

Place expansion_place(FileNames& names, CXSourceLocation location) {
    CXFile file = nullptr;
    unsigned line = 0, column = 0, offset = 0;
    clang_getExpansionLocation(location, &file, &line, &column, &offset);
    return {names.of(file), line, offset};
}

Place start_of(FileNames& names, CXCursor cursor) { return expansion_place(names, clang_getCursorLocation(cursor)); }

std::vector<CXCursor> children(CXCursor cursor) {
    std::vector<CXCursor> found;
    clang_visitChildren(
        cursor,
        [](CXCursor child, CXCursor, CXClientData data) {
            static_cast<std::vector<CXCursor>*>(data)->push_back(child);
            return CXChildVisit_Continue;
        },
        &found);
    return found;
}

// Peels one layer a round, so ((x)) takes two rounds to reach x. A wrapper without exactly one
// child is returned as it is, since there is no single expression under it.
CXCursor stripped(CXCursor expression) {
    for (;;) {
        const CXCursorKind kind = clang_getCursorKind(expression);
        if (kind != CXCursor_UnexposedExpr && kind != CXCursor_ParenExpr)
            return expression;
        const std::vector<CXCursor> inner = children(expression);
        if (inner.size() != 1)
            return expression;
        expression = inner.front();
    }
}

bool any_in_tree(CXCursor root, const std::function<bool(CXCursor)>& test) {
    // clang_visitChildren does not visit the root itself, so it is tested here. The walk is
    // depth-first and stops at the first match, and callers whose test records what it found rely
    // on that.
    if (test(root))
        return true;
    struct Search {
        const std::function<bool(CXCursor)>* test;
        bool found = false;
    } search{&test};
    clang_visitChildren(
        root,
        [](CXCursor child, CXCursor, CXClientData data) {
            auto* state = static_cast<Search*>(data);
            if ((*state->test)(child)) {
                state->found = true;
                return CXChildVisit_Break;
            }
            return CXChildVisit_Recurse;
        },
        &search);
    return search.found;
}

std::optional<int64_t> integer_value(CXCursor cursor) {
    CXEvalResult result = clang_Cursor_Evaluate(cursor);
    if (!result)
        return std::nullopt;
    std::optional<int64_t> value;
    if (clang_EvalResult_getKind(result) == CXEval_Int) {
        // An unsigned value above the signed range keeps its bits and turns negative:
        // 0xFFFFFFFFFFFFFFFF comes back as -1.
        value = clang_EvalResult_isUnsignedInt(result) ? static_cast<int64_t>(clang_EvalResult_getAsUnsigned(result))
                                                       : static_cast<int64_t>(clang_EvalResult_getAsLongLong(result));
    }
    clang_EvalResult_dispose(result);
    return value;
}

bool is_function_kind(CXCursorKind kind) {
    return kind == CXCursor_FunctionDecl || kind == CXCursor_CXXMethod || kind == CXCursor_Constructor ||
           kind == CXCursor_Destructor || kind == CXCursor_ConversionFunction || kind == CXCursor_FunctionTemplate;
}

std::vector<CXCursor> call_arguments(CXCursor call) {
    std::vector<CXCursor> arguments;
    // The count is -1 for a cursor that has no arguments to give, and the loop then leaves the
    // result empty.
    const int count = clang_Cursor_getNumArguments(call);
    for (int i = 0; i < count; ++i)
        arguments.push_back(clang_Cursor_getArgument(call, static_cast<unsigned>(i)));
    return arguments;
}

} // namespace gamecheck
