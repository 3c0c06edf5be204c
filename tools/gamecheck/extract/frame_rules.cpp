/*
 * Judges single expressions, calls and function bodies of a libclang tree against the frame's
 * rules, keeping no state between calls. Several checks first peel an expression with
 * without_casts, so that a cast can't hide a stack pointer or a number, and then compare cursor
 * kinds and names. The caller passes in the copies of the stack pointer and a function's
 * parameters as USRs, which are matched against the declaration a reference points to.
 * frame_helper_accessor builds on the rest: it tries returns_frame_address first and
 * accessor_statement second.
 */
#include "frame_rules.hpp"

#include "cursors.hpp"

#include <map>
#include <optional>

namespace gamecheck {

namespace {

// The frame accessors of <game_code.hpp> and the arguments that say which
// word they reach.
const std::map<std::string, std::vector<size_t>> frame_accessors = {
    {"game_code::frame_word", {2}},
    {"game_code::incoming_argument", {2, 3}},
    {"game_code::outgoing_argument", {2}},
};
// The argument that must be a named offset or size.
const std::map<std::string, size_t> named_arguments = {
    {"game_code::frame_word", 2},
    {"game_code::incoming_argument", 3},
    {"game_code::open_frame", 1},
    {"game_code::close_frame", 1},
};
// Accessors of one word of console memory by its address.
const std::set<std::string> word_accessors = {"dideve::memory::word", "dideve::memory::single", "game_code::read_float",
                                              "game_code::write_float"};

// A number under a cast, such as static_cast<int>(16), still counts. A named constant is a
// reference to a declaration and does not, which is how a named offset passes.
bool is_literal(CXCursor expression) {
    return clang_getCursorKind(without_casts(expression)) == CXCursor_IntegerLiteral;
}

unsigned end_offset(CXCursor cursor) {
    unsigned offset = 0;
    clang_getFileLocation(clang_getRangeEnd(clang_getCursorExtent(cursor)), nullptr, nullptr, nullptr, &offset);
    return offset;
}

// The operator between the two operands of a binary expression, read from
// the tokens after the first operand.
std::string operator_of(CXTranslationUnit unit, CXCursor binary_operator, CXCursor left) {
    CXToken* tokens = nullptr;
    unsigned count = 0;
    clang_tokenize(unit, clang_getCursorExtent(binary_operator), &tokens, &count);
    // In "ctx->r29 + 16" the left operand ends at offset 8, so the tokens at 0, 3 and 5 are passed
    // over and the one at 9 gives "+".
    const unsigned after = end_offset(left);
    std::string found;
    for (unsigned i = 0; i < count && found.empty(); ++i) {
        unsigned offset = 0;
        clang_getFileLocation(clang_getTokenLocation(unit, tokens[i]), nullptr, nullptr, nullptr, &offset);
        if (offset >= after)
            found = take(clang_getTokenSpelling(unit, tokens[i]));
    }
    // The token array is libclang's to free; found holds its own copy of the text by now.
    clang_disposeTokens(unit, tokens, count);
    return found;
}

} // namespace

CXCursor without_casts(CXCursor expression) {
    for (;;) {
        expression = stripped(expression);
        const CXCursorKind kind = clang_getCursorKind(expression);
        if (kind != CXCursor_CStyleCastExpr && kind != CXCursor_CXXStaticCastExpr &&
            kind != CXCursor_CXXFunctionalCastExpr && kind != CXCursor_CXXReinterpretCastExpr)
            return expression;
        const std::vector<CXCursor> inner = children(expression);
        if (inner.empty())
            return expression;
        // A cast's children can begin with a reference to the type it names, so the operand is the
        // last child. The loop then strips that operand again, since casts and parentheses may
        // alternate.
        expression = inner.back();
    }
}

// Recurses through low, so low(ctx->r29) is accepted as well as the bare register. The match is by
// the member's name alone, whatever object it is read from.
bool is_stack_pointer(CXCursor expression) {
    const CXCursor bare = without_casts(expression);
    const CXCursorKind kind = clang_getCursorKind(bare);
    if (kind == CXCursor_MemberRefExpr)
        return spelling(bare) == "r29";
    if (kind != CXCursor_CallExpr || spelling(bare) != "low")
        return false;
    const std::vector<CXCursor> arguments = call_arguments(bare);
    return arguments.size() == 1 && is_stack_pointer(arguments.front());
}

// Looks at the whole subtree, where is_stack_pointer accepts only the register itself: ctx->r29 +
// offset * 4 is derived from the stack pointer but is not the stack pointer.
bool is_stack_derived(CXCursor expression, const std::set<std::string>& stack_copies) {
    return any_in_tree(expression, [&](CXCursor c) {
        const CXCursorKind kind = clang_getCursorKind(c);
        if (kind == CXCursor_MemberRefExpr)
            return spelling(c) == "r29";
        return kind == CXCursor_DeclRefExpr && stack_copies.count(usr(clang_getCursorReferenced(c))) > 0;
    });
}

bool is_bare_stack_offset(CXTranslationUnit unit, CXCursor binary_operator, const std::set<std::string>& stack_copies) {
    const std::vector<CXCursor> operands = children(binary_operator);
    if (operands.size() != 2)
        return false;
    // The stack pointer itself, or a copy of it, and a number.
    const auto is_pointer = [&](CXCursor operand) {
        const CXCursor bare = without_casts(operand);
        return is_stack_pointer(bare) || (clang_getCursorKind(bare) == CXCursor_DeclRefExpr &&
                                          stack_copies.count(usr(clang_getCursorReferenced(bare))) > 0);
    };
    // The number may stand on either side: ctx->r29 + 16 and 16 + ctx->r29 both match, while
    // ctx->r29 + some_offset does not, because a named offset is no literal.
    const bool left_stack = is_pointer(operands[0]) && is_literal(operands[1]);
    const bool right_stack = is_literal(operands[0]) && is_pointer(operands[1]);
    if (!left_stack && !right_stack)
        return false;
    // The operands' shapes alone would also let a comparison or a mask such as ctx->r29 & 7
    // through, so the operator decides last, and tokens are read only for expressions that got
    // this far.
    const std::string op = operator_of(unit, binary_operator, operands[0]);
    return op == "+" || op == "-";
}

// Argument positions count from zero, so a call to frame_word is reported when its third argument
// is a plain number. A call with too few arguments is not reported; the size is tested before the
// argument is read.
bool is_bare_frame_argument(const std::string& callee, const std::vector<CXCursor>& arguments) {
    const auto found = named_arguments.find(callee);
    return found != named_arguments.end() && found->second < arguments.size() && is_literal(arguments[found->second]);
}

// The address is the second argument of these accessors, and stack_copies lets an address held in
// a local count too.
bool reads_frame_word_past_accessor(const std::string& callee, const std::vector<CXCursor>& arguments,
                                    const std::set<std::string>& stack_copies) {
    return word_accessors.count(callee) && arguments.size() > 1 && is_stack_derived(arguments[1], stack_copies);
}

// The accessor call a statement is: the call itself, returned, converted by
// a one-argument call (as_signed, bits_float, sign_extend) or a cast, or
// assigned to.
std::optional<CXCursor> accessor_statement(CXCursor statement) {
    CXCursor at = statement;
    for (;;) {
        at = without_casts(at);
        const CXCursorKind kind = clang_getCursorKind(at);
        const std::vector<CXCursor> inner = children(at);
        if (kind == CXCursor_ReturnStmt && inner.size() == 1) {
            at = inner.front();
        } else if (kind == CXCursor_BinaryOperator && inner.size() == 2) {
            at = inner.front(); // an assignment's target
        } else if (kind == CXCursor_CallExpr) {
            // This test has to come before the one on the argument count: the frame accessors take
            // several arguments and would otherwise be turned away as no conversion. For "return
            // as_signed(frame_word(a, b, offset))" the loop goes from the return to as_signed,
            // then to its one argument, and stops here.
            if (frame_accessors.count(qualified_name(clang_getCursorReferenced(at))))
                return at;
            const std::vector<CXCursor> arguments = call_arguments(at);
            if (arguments.size() != 1)
                return std::nullopt;
            at = arguments.front();
        } else {
            return std::nullopt;
        }
    }
}

// The parameters are USRs, not names, so another variable of the same name does not match. The
// parameter may sit anywhere in the expression: offset + 4 counts as well as offset alone.
bool takes_one_of(CXCursor expression, const std::vector<std::string>& parameters) {
    return any_in_tree(expression, [&](CXCursor c) {
        if (clang_getCursorKind(c) != CXCursor_DeclRefExpr)
            return false;
        const std::string named = usr(clang_getCursorReferenced(c));
        for (const std::string& parameter : parameters) {
            if (parameter == named)
                return true;
        }
        return false;
    });
}

// Whether a statement returns the stack pointer plus a number its caller
// chose: the address of any frame word, a second accessor beside frame_word.
bool returns_frame_address(CXCursor statement, const std::vector<std::string>& parameters) {
    std::vector<CXCursor> inner = children(statement);
    if (clang_getCursorKind(statement) != CXCursor_ReturnStmt || inner.size() != 1)
        return false;
    const CXCursor sum = without_casts(inner.front());
    inner = children(sum);
    if (clang_getCursorKind(sum) != CXCursor_BinaryOperator || inner.size() != 2)
        return false;
    return (is_stack_pointer(inner[0]) && takes_one_of(inner[1], parameters)) ||
           (is_stack_pointer(inner[1]) && takes_one_of(inner[0], parameters));
}

// Only a body of exactly one statement can be a helper of this kind; a second statement, or no
// parameters at all, gives the empty string.
std::string frame_helper_accessor(CXCursor body, const std::vector<std::string>& parameters) {
    const std::vector<CXCursor> statements = children(body);
    if (statements.size() != 1 || parameters.empty())
        return {};
    if (returns_frame_address(statements.front(), parameters))
        return "the frame's addresses";
    const std::optional<CXCursor> call = accessor_statement(statements.front());
    if (!call)
        return {};
    const std::string callee = qualified_name(clang_getCursorReferenced(*call));
    const std::vector<CXCursor> arguments = call_arguments(*call);
    // The lookup can't fail, because accessor_statement returns only calls whose qualified name is
    // a key of this map.
    for (size_t index : frame_accessors.at(callee)) {
        if (index >= arguments.size())
            continue;
        // One matching position is enough: for incoming_argument, a parameter in either position 2
        // or 3 will do. The name is cut after its last colon, so "game_code::frame_word" is
        // returned as "frame_word".
        if (takes_one_of(arguments[index], parameters))
            return callee.substr(callee.rfind(':') + 1);
    }
    return {};
}

} // namespace gamecheck
