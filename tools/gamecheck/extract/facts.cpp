/*
 * Walks the syntax tree of one parsed translation unit and writes what it finds as one JSON object
 * of row lists: functions, calls, constants, tables, sections and rule problems. The preprocessing
 * facts are gathered when the Collector is built; facts() then walks the tree, adds the parser's
 * errors and prints the lists. visit() sends each cursor to a handler by its kind, and the handler
 * either descends itself or leaves that to visit(). A stack of scopes tells the handlers whose
 * code they are in, so that calls and references are credited to the right function. Functions are
 * named by identity() in the rows, which is what lets rows of different lists be matched.
 */
#include "facts.hpp"

#include "cursors.hpp"
#include "frame_rules.hpp"
#include "json_text.hpp"
#include "preprocessing.hpp"

#include <set>
#include <vector>

namespace gamecheck {

namespace {

// A console address or a resumable helper's, as a 32-bit word: the runtime
// takes addresses as signed words too.
std::optional<int64_t> address_word(std::optional<int64_t> value) {
    if (!value)
        return std::nullopt;
    const uint64_t bits = static_cast<uint64_t>(*value);
    // The upper half may be all zeros or all ones, so a sign-extended word counts too: -2147479552
    // has the low word 0x80001000 and comes back as 2147487744. Any other upper half means the
    // value is no 32-bit word.
    if ((bits >> 32) != 0 && (bits >> 32) != 0xFFFFFFFFu)
        return std::nullopt;
    const uint32_t word = static_cast<uint32_t>(bits);
    // The upper bounds are exclusive: 0x807FFFFF is an address and 0x80800000 is not. The unsigned
    // word widens to a positive result.
    if ((word >= 0x80000000u && word < 0x80800000u) || (word >= 0xC1000000u && word < 0xC1100000u))
        return word;
    return std::nullopt;
}

// Typedefs are resolved first. The range test relies on libclang numbering its integer kinds, bool
// and the character types included, in one run from Bool to Int128; enums lie outside it and are
// added by hand.
bool is_integral(CXType type) {
    type = clang_getCanonicalType(type);
    return (type.kind >= CXType_Bool && type.kind <= CXType_Int128) || type.kind == CXType_Enum;
}

bool is_array(CXType type) {
    return type.kind == CXType_ConstantArray || type.kind == CXType_IncompleteArray ||
           type.kind == CXType_VariableArray || type.kind == CXType_DependentSizedArray;
}

// Whether a variable's object is const: an array's qualifier may sit on the
// array or on its elements.
bool is_const_object(CXType type) {
    // Peels one array level a round, resolving typedefs each time, and stops at the first const
    // level or at the first type that is no array.
    for (type = clang_getCanonicalType(type);; type = clang_getCanonicalType(clang_getArrayElementType(type))) {
        if (clang_isConstQualifiedType(type))
            return true;
        if (!is_array(type))
            return false;
    }
}

// Peels all the dimensions, so int[2][3] gives int; a type that is no array comes back merely
// canonical.
CXType element_type(CXType type) {
    type = clang_getCanonicalType(type);
    while (is_array(type))
        type = clang_getCanonicalType(clang_getArrayElementType(type));
    return type;
}

// A table of words: an array of an integral type, or a std::array of one.
bool is_word_table(CXType type) {
    type = clang_getCanonicalType(type);
    if (is_array(type))
        return is_integral(element_type(type));
    // A std::array is recognised by how its canonical type is spelled, so a leading const has to
    // go before the comparison.
    std::string name = take(clang_getTypeSpelling(type));
    if (name.compare(0, 6, "const ") == 0)
        name.erase(0, 6);
    return name.compare(0, 11, "std::array<") == 0 && clang_Type_getNumTemplateArguments(type) == 2 &&
           is_integral(clang_Type_getTemplateArgumentAsType(type, 0));
}

// A static data member does not count, because its semantic parent is the class.
bool is_namespace_scope(CXCursor declaration) {
    const CXCursorKind parent = clang_getCursorKind(clang_getCursorSemanticParent(declaration));
    // An extern "C" block's declarations stay at namespace scope; libclang
    // shows the block as an unexposed declaration.
    return parent == CXCursor_Namespace || parent == CXCursor_TranslationUnit || parent == CXCursor_LinkageSpec ||
           parent == CXCursor_UnexposedDecl;
}

bool is_local(CXCursor declaration) {
    return is_function_kind(clang_getCursorKind(clang_getCursorSemanticParent(declaration)));
}

// The expression that initialises a variable: its last child.
std::optional<CXCursor> initialiser(CXCursor variable) {
    const std::vector<CXCursor> inner = children(variable);
    // A last child that is no expression, such as the type reference of a variable declared
    // without a value, is not an initialiser.
    if (inner.empty() || !clang_isExpression(clang_getCursorKind(inner.back())))
        return std::nullopt;
    return inner.back();
}

// Looks at direct children only, so a block nested deeper is not taken for the body. A declaration
// without a body gives nothing.
std::optional<CXCursor> body_of(CXCursor function) {
    for (CXCursor child : children(function)) {
        if (clang_getCursorKind(child) == CXCursor_CompoundStmt)
            return child;
    }
    return std::nullopt;
}

// The order is that of the declaration: a position in this list is the parameter index written in
// the forwards rows.
std::vector<std::string> parameters(CXCursor function) {
    std::vector<std::string> found;
    for (CXCursor child : children(function)) {
        if (clang_getCursorKind(child) == CXCursor_ParmDecl)
            found.push_back(usr(child));
    }
    return found;
}

// A type's name without its qualifiers.
// The parameters that carry a number: an offset or an index, not the
// register file or a record.
std::vector<std::string> number_parameters(CXCursor function) {
    // Other parameters are dropped, so positions here do not match those of parameters(): for
    // (Record& r, int offset) the offset is at 0 here and at 1 there.
    std::vector<std::string> found;
    for (CXCursor child : children(function)) {
        if (clang_getCursorKind(child) == CXCursor_ParmDecl && is_integral(clang_getCursorType(child)))
            found.push_back(usr(child));
    }
    return found;
}

std::string type_name(CXType type) {
    std::string name = take(clang_getTypeSpelling(clang_getCanonicalType(type)));
    // Each qualifier is removed once and from the front only, const before volatile, so "const
    // volatile T" becomes "T". A pointer to const loses its const as well: "const T *" becomes "T
    // *".
    for (const std::string qualifier : {"const ", "volatile "}) {
        if (name.compare(0, qualifier.size(), qualifier) == 0)
            name.erase(0, qualifier.size());
    }
    return name;
}

// The shared helpers of <game_code.hpp>, whose accessors are the frame's
// own.
bool is_contract(const Place& place) { return place.file.find("/game/code/") != std::string::npos; }

// The context of the code being visited. Handlers read the top of the stack for the owner of a
// row, the parameters a call may forward and the locals that hold the stack pointer.
struct Scope {
    std::string owner; // the function whose code this is, "" at namespace scope
    std::vector<std::string> parameters;
    // USRs of locals initialised from the stack pointer. visit_variable() adds them as it meets
    // the declarations, and the later offset and frame-word checks treat those names like the
    // stack pointer itself.
    std::set<std::string> stack_copies;
};

// Collects the rows of one translation unit in member lists while it walks the tree. A row is
// finished JSON text as soon as it is stored, so printing only joins the rows.
class Collector {
public:
    // names_ is handed to preprocessing_of() here, so it must be constructed first; that holds
    // because it is declared before preprocessing_.
    Collector(CXTranslationUnit unit, const Roots& roots)
        : unit_(unit), roots_(roots), preprocessing_(preprocessing_of(unit, roots, names_)) {}

    // The lists are filled by appending, so a second call on the same Collector would repeat the
    // rows.
    std::string facts() {
        // The bottom scope, with an empty owner, stands for namespace scope. It must be there
        // before the walk, because scope() takes the last element without checking for an empty
        // stack.
        scopes_.push_back({});
        visit_children(clang_getTranslationUnitCursor(unit_));
        add_diagnostics();
        std::string out = "{";
        const auto field = [&](const char* name, const std::vector<std::string>& rows) {
            // The text is longer than the opening brace once a field has been written, which is
            // when a separating comma is due.
            out += (out.size() > 1 ? ",\n" : "\n") + quoted(name) + ":[";
            for (size_t i = 0; i < rows.size(); ++i)
                out += (i ? ",\n" : "\n") + rows[i];
            out += "]";
        };
        field("errors", errors_);
        field("deps", preprocessing_.deps);
        field("includes", preprocessing_.includes);
        field("macros", preprocessing_.macros);
        field("functions", functions_);
        field("declarations", declarations_);
        field("references", references_);
        field("calls", calls_);
        field("forwards", forwards_);
        field("sites", sites_);
        field("constants", constants_);
        field("templates", templates_);
        field("lists", lists_);
        field("sections", sections_);
        std::vector<std::string> problems = problems_;
        // A noexcept place arrives as a finished row. Cutting its first and last character leaves
        // the bare values, which become the leading columns before the rule and the message, the
        // same order problem() writes.
        for (const std::string& place : preprocessing_.noexcepts)
            problems.push_back(JsonRow()
                                   .raw(place.substr(1, place.size() - 2))
                                   .text("noexcept")
                                   .text("noexcept would end the process when a destroyed thread unwinds")
                                   .done());
        field("problems", problems);
        return out + "\n}\n";
    }

private:
    // The reference points into the vector, so it must not be held across a push onto scopes_.
    Scope& scope() { return scopes_.back(); }

    // A declaration's name for the facts: its USR, which for one that only
    // its own file sees names the file as well, since two files of one
    // name in two folders give their own functions the same USR.
    std::string identity(CXCursor declaration) {
        // Rows that refer to a function need the id its own row carries; a bare USR would not
        // match for a function with internal linkage, because of the "@" and path added here.
        std::string id = usr(declaration);
        if (clang_getCursorLinkage(declaration) == CXLinkage_Internal)
            id += "@" + start_of(names_, declaration).file;
        return id;
    }

    void problem(const Place& place, const char* rule, const std::string& message) {
        problems_.push_back(JsonRow().text(place.file).number(place.line).text(rule).text(message).done());
    }

    void visit_children(CXCursor parent) {
        // Hands over direct children only. visit() decides whether to go deeper, so asking
        // libclang to recurse as well would visit nodes twice.
        clang_visitChildren(
            parent,
            [](CXCursor child, CXCursor, CXClientData data) {
                static_cast<Collector*>(data)->visit(child);
                return CXChildVisit_Continue;
            },
            this);
    }

    // Cases that return have either walked the children themselves or mean to leave them out;
    // cases that break fall through to the visit_children() at the end. A new kind must choose one
    // of the two, or its subtree is lost or read twice.
    void visit(CXCursor cursor) {
        const CXCursorKind kind = clang_getCursorKind(cursor);
        // Macros and includes come from preprocessing_, so their cursors in the tree are passed
        // over.
        if (clang_isPreprocessing(kind))
            return;
        const Place place = start_of(names_, cursor);
        // A node the compiler made without a place of its own (the member
        // access of a lambda's conversion to a function pointer) stands in
        // the code around it: what it holds is read there.
        if (place.file.empty())
            return visit_children(cursor);
        // The whole subtree is dropped with the cursor, which keeps the rows to files under the
        // given roots.
        if (!is_reported(roots_, place.file))
            return;
        if (is_function_kind(kind))
            return visit_function(cursor, place);
        switch (kind) {
        case CXCursor_VarDecl:
            return visit_variable(cursor, place);
        case CXCursor_EnumConstantDecl:
            return add_constant(cursor, place, "enumerator", clang_getEnumConstantDeclValue(cursor), "");
        case CXCursor_UnexposedDecl:
            // The walk goes on below afterwards, because an extern "C" block arrives as the same
            // kind and its declarations still have to be visited.
            visit_template(cursor, place);
            break;
        case CXCursor_LambdaExpr:
            return visit_lambda(cursor, place);
        case CXCursor_CallExpr:
            visit_call(cursor, place);
            break;
        case CXCursor_DeclRefExpr:
        case CXCursor_MemberRefExpr:
        case CXCursor_OverloadedDeclRef:
            visit_reference(cursor, place);
            break;
        case CXCursor_CXXCatchStmt:
            visit_catch(cursor, place);
            break;
        case CXCursor_BinaryOperator:
            // The copies known here are those declared earlier in the function, as the tree is
            // walked in source order.
            if (is_bare_stack_offset(unit_, cursor, scope().stack_copies))
                problem(place, "bare_offset", "bare stack offset: name the frame slot, or the argument it carries");
            break;
        case CXCursor_InitListExpr:
            visit_initialiser_list(cursor, place);
            break;
        default:
            break;
        }
        visit_children(cursor);
    }

    void visit_function(CXCursor function, const Place& place) {
        const std::string name = spelling(function);
        const std::string id = identity(function);
        if (!clang_isCursorDefinition(function)) {
            declarations_.push_back(JsonRow().text(id).text(name).text(place.file).number(place.line).done());
            return;
        }
        const std::optional<CXCursor> body = body_of(function);
        const std::vector<CXCursor> statements = body ? children(*body) : std::vector<CXCursor>{};
        std::string adapter_of;
        // A body of one statement that is a call, or returns one, makes the function an adapter of
        // the callee: for { return g(a); } the id of g is recorded. With a second statement the
        // column stays empty.
        if (statements.size() == 1) {
            CXCursor only = statements.front();
            if (clang_getCursorKind(only) == CXCursor_ReturnStmt && children(only).size() == 1)
                only = children(only).front();
            only = stripped(only);
            if (clang_getCursorKind(only) == CXCursor_CallExpr)
                adapter_of = identity(clang_getCursorReferenced(only));
        }
        functions_.push_back(JsonRow()
                                 .text(id)
                                 .text(name)
                                 .text(qualified_name(function))
                                 .text(place.file)
                                 .number(place.line)
                                 .number(clang_getCursorLinkage(function) == CXLinkage_Internal ? 1 : 0)
                                 .text(adapter_of)
                                 .raw(overridden(function))
                                 .done());
        const std::vector<std::string> own_parameters = parameters(function);
        if (body)
            check_frame_helper(*body, number_parameters(function), name, place);
        // A function without parameters that only returns a constant serves as a named constant,
        // so { return 0x80001000; } is recorded with the value 2147487744. add_constant() drops it
        // when the value is no address.
        if (own_parameters.empty() && statements.size() == 1 &&
            clang_getCursorKind(statements.front()) == CXCursor_ReturnStmt) {
            const std::vector<CXCursor> returned = children(statements.front());
            if (returned.size() == 1)
                add_constant(function, place, "function", integer_value(returned.front()), "");
        }
        // The function gets its own owner and parameters and starts with no stack copies, so what
        // an enclosing function knows does not leak into a method of a local class. The pop brings
        // the outer context back.
        scopes_.push_back({id, own_parameters, {}});
        visit_children(function);
        scopes_.pop_back();
    }

    // The virtual functions a method overrides: a call of one of them may
    // run this method.
    std::string overridden(CXCursor method) {
        // For anything that overrides nothing the count stays 0 and the row is empty. The array
        // belongs to libclang, so the ids are built before it is released.
        CXCursor* found = nullptr;
        unsigned count = 0;
        clang_getOverriddenCursors(method, &found, &count);
        JsonRow ids;
        for (unsigned i = 0; i < count; ++i)
            ids.text(identity(found[i]));
        clang_disposeOverriddenCursors(found);
        return ids.done();
    }

    void visit_lambda(CXCursor lambda, const Place& place) {
        const std::vector<std::string> own_parameters = parameters(lambda);
        if (const std::optional<CXCursor> body = body_of(lambda))
            check_frame_helper(*body, number_parameters(lambda), "a lambda", place);
        // A lambda's code is credited to the function around it, with the lambda's own parameters.
        // It gets a copy of the stack copies: it sees those made so far, while its own are gone
        // after the pop.
        scopes_.push_back({scope().owner, own_parameters, scope().stack_copies});
        visit_children(lambda);
        scopes_.pop_back();
    }

    void check_frame_helper(CXCursor body, const std::vector<std::string>& own_parameters, const std::string& name,
                            const Place& place) {
        if (is_contract(place))
            return;
        // The answer is empty when the body is no such helper, one fixed phrase when it stands for
        // the frame's addresses, and otherwise the name of the accessor it repeats. The phrase
        // compared below must stay the same as the one frame_helper_accessor() returns.
        const std::string accessor = frame_helper_accessor(body, own_parameters);
        if (accessor == "the frame's addresses")
            problem(place, "frame_alias",
                    name + " is another name for the frame's addresses: write low(ctx->r29) plus the slot's name, "
                           "and read a word with frame_word");
        else if (!accessor.empty())
            problem(place, "frame_alias", name + " is another name for " + accessor + ": call " + accessor + " itself");
    }

    void visit_variable(CXCursor variable, const Place& place) {
        // Locals are finished in this branch, so the rule on mutable variables further down does
        // not reach them.
        if (is_local(variable)) {
            const std::optional<CXCursor> value = initialiser(variable);
            // Recorded before the rest of the function is visited, so that later statements using
            // this name are checked as stack accesses.
            if (value && is_stack_pointer(*value))
                scope().stack_copies.insert(usr(variable));
            // A local constant that spells an address declares it; one that
            // reads a named word (a copy of it, or an offset from it) uses
            // that name.
            if (is_integral(clang_getCursorType(variable)) && is_const_object(clang_getCursorType(variable)) &&
                !(value && reads_named_word(*value)))
                add_constant(variable, place, "local", integer_value(variable), "");
            // Inside a function only const tables are read for addresses; outside one, the words
            // of a table are read whether it is const or not.
            if (value && is_word_table(clang_getCursorType(variable)) && is_const_object(clang_getCursorType(variable)))
                add_table(variable, *value);
            visit_children(variable);
            return;
        }
        const CXType type = element_type(clang_getCursorType(variable));
        // References are excluded by name because a reference type carries no const of its own and
        // would otherwise be reported. For an array it is the element type that is looked at.
        if (is_namespace_scope(variable) && type.kind != CXType_LValueReference &&
            type.kind != CXType_RValueReference && !is_const_object(clang_getCursorType(variable)))
            problem(place, "mutable", "mutable namespace-scope variable: game state belongs in console RAM");
        if (is_integral(clang_getCursorType(variable))) {
            std::string alias;
            // An initialiser that is just another name makes this variable an alias: for b = a the
            // qualified name of a is kept, and the row is written even if the value is no address.
            if (const std::optional<CXCursor> value = initialiser(variable)) {
                const CXCursor named = stripped(*value);
                if (clang_getCursorKind(named) == CXCursor_DeclRefExpr)
                    alias = qualified_name(clang_getCursorReferenced(named));
            }
            add_constant(variable, place, "variable", integer_value(variable), alias);
        }
        if (const std::optional<CXCursor> value = initialiser(variable);
            value && is_word_table(clang_getCursorType(variable)))
            add_table(variable, *value);
        // Leaving before visit_children() keeps the listed functions from being recorded as
        // references; they appear in the lists rows instead.
        if (type_name(type) == "game_code::SectionFunction")
            return add_function_list(variable, place); // the runtime calls its functions by their addresses
        // Calls and names in the initialiser are recorded with an empty owner, whatever scope is
        // on top at this point.
        scopes_.push_back({});
        visit_children(variable);
        scopes_.pop_back();
    }

    // Tells a use of a named address from a new one: with base = 0x80001000, base + 4 reads a
    // named word, while the literal 0x80001004 does not. One such name anywhere in the expression
    // is enough.
    static bool reads_named_word(CXCursor expression) {
        return any_in_tree(expression, [](CXCursor c) {
            const CXCursorKind kind = clang_getCursorKind(c);
            // A call with arguments does not count itself, but the search goes on into its
            // arguments.
            if (kind == CXCursor_CallExpr) // a function's constant result
                return clang_Cursor_getNumArguments(c) == 0 && address_word(integer_value(c)).has_value();
            if (kind != CXCursor_DeclRefExpr)
                return false;
            const CXCursor named = clang_getCursorReferenced(c);
            const CXCursorKind named_kind = clang_getCursorKind(named);
            return (named_kind == CXCursor_VarDecl || named_kind == CXCursor_EnumConstantDecl) &&
                   address_word(named_kind == CXCursor_VarDecl ? integer_value(named)
                                                               : clang_getEnumConstantDeclValue(named))
                       .has_value();
        });
    }

    // A variable template: libclang shows no initialiser of it, so its
    // declaration's tokens after the template's parameters are kept for
    // the driver to evaluate.
    void visit_template(CXCursor declaration, const Place& place) {
        // An extern "C" block is shown the same way: only a template's
        // first word is read whole.
        CXToken* first = clang_getToken(unit_, clang_getRangeStart(clang_getCursorExtent(declaration)));
        const bool is_template = first && take(clang_getTokenSpelling(unit_, *first)) == "template";
        // The single token is an allocation of its own, released here on both paths; the text
        // compared above was already a copy.
        if (first)
            clang_disposeTokens(unit_, first, 1);
        if (!is_template)
            return;
        std::vector<std::string> tokens;
        CXToken* found = nullptr;
        unsigned count = 0;
        clang_tokenize(unit_, clang_getCursorExtent(declaration), &found, &count);
        for (unsigned i = 0; i < count; ++i) {
            // Comments are left out so that a bracket or semicolon inside one cannot upset the
            // scan below.
            if (clang_getTokenKind(found[i]) != CXToken_Comment)
                tokens.push_back(take(clang_getTokenSpelling(unit_, found[i])));
        }
        clang_disposeTokens(unit_, found, count);
        // Starts after the word "template" and stops at the bracket that closes its parameters. In
        // template <int N> constexpr int v = N; the depth is 1 from the "<" at index 1 and returns
        // to 0 at index 4. A ">>" closes two levels, as it does in nested template arguments.
        size_t index = 1;
        for (int depth = 0; index < tokens.size(); ++index) {
            depth += tokens[index] == "<" ? 1 : tokens[index] == ">" ? -1 : tokens[index] == ">>" ? -2 : 0;
            if (depth <= 0 && index > 1)
                break;
        }
        JsonRow declarator;
        // The increment steps over the closing bracket, so the example's declarator is the tokens
        // from "constexpr" up to, but not including, the semicolon.
        for (++index; index < tokens.size() && tokens[index] != ";"; ++index)
            declarator.text(tokens[index]);
        templates_.push_back(JsonRow()
                                 .text(spelling(declaration))
                                 .text(qualified_name(declaration))
                                 .text(place.file)
                                 .number(place.line)
                                 .raw(declarator.done())
                                 .done());
    }

    // Each word a table spells declares its address as a constant would; a
    // word that reads a named one (a table of the game's routines) uses
    // that name. A table is no name other code can take: its words have
    // no qualified name.
    void add_table(CXCursor table, CXCursor value) {
        // Nested braces are followed down to single words, so tables of several dimensions need no
        // case of their own. For { 0x80001000, 0, base } with base a named address, one row
        // results: 0 is dropped by add_constant() and base is passed over here. The row takes the
        // place of the word, not of the table.
        if (clang_getCursorKind(stripped(value)) != CXCursor_InitListExpr) {
            if (!reads_named_word(value))
                add_constant(table, start_of(names_, value), "element", integer_value(value), "");
            return;
        }
        for (CXCursor word : children(stripped(value)))
            add_table(table, word);
    }

    void add_constant(CXCursor declaration, const Place& place, const char* kind, std::optional<int64_t> value,
                      const std::string& alias) {
        // This is the filter for the constants list: callers may pass any value, even none. A row
        // needs an address or an alias; with an alias alone, the address column goes through
        // maybe_number() without a value.
        const std::optional<int64_t> address = address_word(value);
        if (!address && alias.empty())
            return;
        constants_.push_back(JsonRow()
                                 .text(kind)
                                 .text(spelling(declaration))
                                 .text(qualified_name(declaration))
                                 .text(place.file)
                                 .number(place.line)
                                 .maybe_number(address)
                                 .text(alias)
                                 .done());
    }

    void add_function_list(CXCursor variable, const Place& place) {
        JsonRow entries;
        const std::optional<CXCursor> value = initialiser(variable);
        for (CXCursor entry : value ? children(*value) : std::vector<CXCursor>{}) {
            const std::vector<CXCursor> fields = children(entry);
            const Place at = start_of(names_, entry);
            std::string function_usr, function_name;
            // An entry that does not have exactly two fields still gets a row, with its line, no
            // address and empty names, so it is not lost from the list.
            if (fields.size() == 2) {
                // The search is used for its side effect: it stops at the first name that refers
                // to a function, so that one is kept even under casts or an address-of operator.
                any_in_tree(fields[1], [&](CXCursor c) {
                    const CXCursor target = clang_getCursorReferenced(c);
                    if (clang_getCursorKind(c) != CXCursor_DeclRefExpr ||
                        !is_function_kind(clang_getCursorKind(target)))
                        return false;
                    function_usr = identity(target);
                    function_name = spelling(target);
                    return true;
                });
            }
            const std::optional<int64_t> vram =
                fields.size() == 2 ? integer_value(fields[0]) : std::optional<int64_t>{};
            entries.raw(JsonRow()
                            .number(at.line)
                            .maybe_number(vram ? std::optional<int64_t>(*vram & 0xFFFFFFFF) : std::nullopt)
                            .text(function_usr)
                            .text(function_name)
                            .done());
        }
        lists_.push_back(JsonRow()
                             .text(identity(variable))
                             .text(spelling(variable))
                             .text(place.file)
                             .number(place.line)
                             .raw(entries.done())
                             .done());
    }

    void visit_initialiser_list(CXCursor list, const Place& place) {
        // The canonical type is compared, so a list written through a typedef is recognised too.
        // Other lists, and those without exactly four fields, give no row; their children are
        // still visited by visit().
        if (type_name(clang_getCanonicalType(clang_getCursorType(list))) != "game_code::Section")
            return;
        const std::vector<CXCursor> fields = children(list);
        if (fields.size() != 4)
            return;
        std::string listed;
        // Keeps the first declaration named in the fourth field. identity() makes it equal to the
        // id add_function_list() writes for that variable, which ties a section to its functions.
        any_in_tree(fields[3], [&](CXCursor c) {
            if (clang_getCursorKind(c) != CXCursor_DeclRefExpr)
                return false;
            listed = identity(clang_getCursorReferenced(c));
            return true;
        });
        sections_.push_back(JsonRow()
                                .text(place.file)
                                .number(place.line)
                                .maybe_number(integer_value(fields[0]))
                                .maybe_number(integer_value(fields[1]))
                                .maybe_number(integer_value(fields[2]))
                                .text(listed)
                                .done());
    }

    void visit_call(CXCursor call, const Place& place) {
        const CXCursor callee = clang_getCursorReferenced(call);
        // A call through a function pointer refers to a variable, not a function, and is left out.
        if (!is_function_kind(clang_getCursorKind(callee)))
            return;
        const std::string callee_usr = identity(callee);
        const std::string callee_name = qualified_name(callee);
        const std::vector<CXCursor> arguments = call_arguments(call);
        // The macro is looked up once by the place of the call, which for code out of a macro is
        // the line that invokes it.
        const std::string macro = preprocessing_.recording_macro(place);
        for (size_t i = 0; i < arguments.size(); ++i) {
            const std::optional<int64_t> value = integer_value(arguments[i]);
            // A resumable body's own address, console function's or helper's,
            // whatever its range.
            const bool own_address = callee_name == "resumable::site_entry" && i == 2;
            std::optional<int64_t> address = address_word(value);
            // Here the range test is bypassed and only the low 32 bits are kept, so an argument
            // outside the address ranges is still recorded, in calls as well as in sites.
            if (own_address && value)
                address = *value & 0xFFFFFFFF;
            if (address) {
                calls_.push_back(JsonRow()
                                     .text(scope().owner)
                                     .text(callee_usr)
                                     .text(callee_name)
                                     .number(static_cast<int64_t>(i))
                                     .number(*address)
                                     .text(place.file)
                                     .number(place.line)
                                     .text(macro)
                                     .done());
                if (own_address)
                    sites_.push_back(JsonRow().text(scope().owner).number(*address).done());
            }
            // An argument that is just one of the owner's parameters, casts aside, is a forward:
            // in f(int a, int b) { g(b); } the row holds 0 for the argument of g and 1 for the
            // parameter of f. An address passed to f can so be followed into g. An expression such
            // as b + 4 is no forward.
            const CXCursor forwarded = without_casts(arguments[i]);
            if (clang_getCursorKind(forwarded) != CXCursor_DeclRefExpr || !is_integral(clang_getCursorType(forwarded)))
                continue;
            const std::string named = usr(clang_getCursorReferenced(forwarded));
            for (size_t k = 0; k < scope().parameters.size(); ++k) {
                if (scope().parameters[k] == named)
                    forwards_.push_back(JsonRow()
                                            .text(scope().owner)
                                            .text(callee_usr)
                                            .text(callee_name)
                                            .number(static_cast<int64_t>(i))
                                            .number(static_cast<int64_t>(k))
                                            .done());
            }
        }
        if (is_bare_frame_argument(callee_name, arguments))
            problem(place, "bare_offset", "bare stack offset: name the frame slot, or the argument it carries");
        // The shared helpers are exempt because they hold the accessors that have to read the
        // frame by address.
        if (!is_contract(place) && reads_frame_word_past_accessor(callee_name, arguments, scope().stack_copies))
            problem(place, "frame_read",
                    "a frame word read by its address: read and write it with frame_word, so that the frame "
                    "has one accessor");
    }

    void visit_reference(CXCursor reference, const Place& place) {
        const CXCursor target = clang_getCursorReferenced(reference);
        // The callee's name in a direct call is a reference too, so a called function gets a row
        // here even when no argument holds an address and calls stays empty.
        if (!is_function_kind(clang_getCursorKind(target)))
            return;
        references_.push_back(JsonRow()
                                  .text(scope().owner)
                                  .text(identity(target))
                                  .text(spelling(target))
                                  .text(place.file)
                                  .number(place.line)
                                  .text(preprocessing_.recording_macro(place))
                                  .done());
    }

    void visit_catch(CXCursor handler, const Place& place) {
        // A handler for a type has its exception variable as a direct child, and catch (...) has
        // none. Variables declared in the handler's block lie deeper and are not mistaken for it.
        for (CXCursor child : children(handler)) {
            if (clang_getCursorKind(child) == CXCursor_VarDecl)
                return;
        }
        problem(place, "catch_all", "catch (...) would swallow the unwinding of a destroyed thread");
    }

    void add_diagnostics() {
        const unsigned count = clang_getNumDiagnostics(unit_);
        for (unsigned i = 0; i < count; ++i) {
            CXDiagnostic diagnostic = clang_getDiagnostic(unit_, i);
            // Warnings and notes are skipped, but the dispose below runs for them too, as each
            // diagnostic fetched is owned here.
            if (clang_getDiagnosticSeverity(diagnostic) >= CXDiagnostic_Error) {
                CXFile file = nullptr;
                unsigned line = 0;
                clang_getFileLocation(clang_getDiagnosticLocation(diagnostic), &file, &line, nullptr, nullptr);
                errors_.push_back(JsonRow()
                                      .text(names_.of(file))
                                      .number(line)
                                      .text(take(clang_getDiagnosticSpelling(diagnostic)))
                                      .done());
            }
            clang_disposeDiagnostic(diagnostic);
        }
    }

    CXTranslationUnit unit_;
    Roots roots_;
    FileNames names_;
    Preprocessing preprocessing_;
    // The innermost context is last. A push is paired with a pop once the children are visited, so
    // after the walk only the namespace scope is left.
    std::vector<Scope> scopes_;
    std::vector<std::string> errors_, functions_, declarations_, references_, calls_, forwards_, sites_, constants_,
        templates_, lists_, sections_, problems_;
};

} // namespace

// The Collector lives for this one call, so file names and rows are not carried from one
// translation unit to the next.
std::string translation_unit_facts(CXTranslationUnit unit, const Roots& roots) {
    return Collector(unit, roots).facts();
}

} // namespace gamecheck
