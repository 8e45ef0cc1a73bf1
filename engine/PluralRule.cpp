/*
 * Turns the C expression of a Plural-Forms header into a tree and runs a count through it to get a
 * form number. PluralRule::parse first cuts the field into nplurals and plural with field(), then
 * hands the plural part to a Parser, whose methods call one another from the loosest operator down
 * and return owned nodes. A syntax error travels as a std::runtime_error from whatever depth to
 * parse, which turns it into the error text. The rule is replaced once the whole text has been
 * accepted, and from then on formFor just evaluates the tree.
 */
#include "engine/PluralRule.h"

#include <cctype>
#include <stdexcept>

namespace engine {

// One operation of the expression, owning its operands. N and Number have no children, Not has a,
// Choose has a, b and c, and the other operators have a and b; eval follows these pointers
// unchecked, so the parser must fill them exactly so.
struct PluralRule::Node {
    enum class Op { N, Number, Not, Mul, Div, Mod, Add, Sub, Lt, Le, Gt, Ge, Eq, Ne, And, Or, Choose };
    Op op;
    unsigned long number = 0;
    std::unique_ptr<Node> a, b, c;

    // Comparisons and logic yield 0 or 1, as in C, so "n != 1" is itself a form number: 0 for one,
    // 1 for other counts.
    unsigned long eval(unsigned long n) const {
        // These operations must return before both operands are evaluated below: N, Number and Not
        // lack a second child, and &&, || and ?: evaluate no more operands than they need.
        switch (op) {
            case Op::N: return n;
            case Op::Number: return number;
            case Op::Not: return !a->eval(n);
            case Op::Choose: return a->eval(n) ? b->eval(n) : c->eval(n);
            case Op::And: return a->eval(n) && b->eval(n);
            case Op::Or: return a->eval(n) || b->eval(n);
            default: break;
        }
        const unsigned long x = a->eval(n), y = b->eval(n);
        switch (op) {
            case Op::Mul: return x * y;
            case Op::Div: return y ? x / y : 0;  // a rule that divides by zero picks the first form
            case Op::Mod: return y ? x % y : 0;
            case Op::Add: return x + y;
            // Unsigned subtraction wraps: n - 2 with n = 1 gives the largest unsigned long, which
            // formFor then maps to form 0.
            case Op::Sub: return x - y;
            case Op::Lt: return x < y;
            case Op::Le: return x <= y;
            case Op::Gt: return x > y;
            case Op::Ge: return x >= y;
            case Op::Eq: return x == y;
            case Op::Ne: return x != y;
            default: return 0;
        }
    }
};

namespace {

using NodePtr = std::unique_ptr<PluralRule::Node>;
using Op = PluralRule::Node::Op;

// A recursive descent over C's precedence levels, from ?: down to the operands.
class Parser {
public:
    explicit Parser(std::string_view text) : s_(text) {}

    // The condition is read by binary(0), which doesn't take a '?', while both branches call back
    // here. That makes ?: group to the right: "n==1 ? 0 : n==2 ? 1 : 2" reads the second choice as
    // the else branch of the first.
    NodePtr expression() {
        // Parentheses and ?: branches recurse through here, so hostile or broken nesting ends in
        // an error instead of exhausting the stack. unary() counts its '!' in the same depth_. A
        // throw leaves the count raised, which is harmless because parse drops the parser with it.
        if (++depth_ > kMaxDepth) throw std::runtime_error("nested too deeply");
        NodePtr cond = binary(0);
        if (take("?")) {
            NodePtr yes = expression();
            if (!take(":")) throw std::runtime_error("a '?' without its ':'");
            NodePtr no = expression();
            cond = make(Op::Choose, std::move(cond), std::move(yes), std::move(no));
        }
        --depth_;
        return cond;
    }

    // expression() stops at the first thing it can't use, so a caller must ask this afterwards to
    // tell "n != 1" from "n != 1 )".
    bool atEnd() {
        skipSpaces();
        return at_ == s_.size();
    }

private:
    static constexpr int kMaxDepth = 100;
    // Rows of kLevels shorter than four are padded with null tokens, which binary() skips.
    struct Level {
        const char* token;
        Op op;
    };
    // Loosest first; within a level, longer tokens before their prefixes.
    static constexpr Level kLevels[][4] = {
        {{"||", Op::Or}},
        {{"&&", Op::And}},
        {{"==", Op::Eq}, {"!=", Op::Ne}},
        {{"<=", Op::Le}, {">=", Op::Ge}, {"<", Op::Lt}, {">", Op::Gt}},
        {{"+", Op::Add}, {"-", Op::Sub}},
        {{"*", Op::Mul}, {"/", Op::Div}, {"%", Op::Mod}},
    };
    // The level after the last row, where binary() hands over to unary().
    static constexpr size_t kLevelCount = sizeof(kLevels) / sizeof(kLevels[0]);

    static NodePtr make(Op op, NodePtr a = nullptr, NodePtr b = nullptr, NodePtr c = nullptr) {
        auto node = std::make_unique<PluralRule::Node>();
        node->op = op;
        node->a = std::move(a);
        node->b = std::move(b);
        node->c = std::move(c);
        return node;
    }

    // Reads a chain of operators of one level, with operands from the next tighter level. Folding
    // each result into left makes the chain group to the left: 10 - 4 - 3 becomes (10 - 4) - 3 =
    // 3, not 10 - (4 - 3) = 9.
    NodePtr binary(size_t level) {
        if (level == kLevelCount) return unary();
        NodePtr left = binary(level + 1);
        for (;;) {
            const Level* found = nullptr;
            for (const Level& l : kLevels[level])
                if (l.token && peek(l.token)) {
                    found = &l;
                    break;
                }
            if (!found) return left;
            take(found->token);
            left = make(found->op, std::move(left), binary(level + 1));
        }
    }

    // An operand with its leading '!'s. A '!' applies to the operand right after it, so "!n == 1"
    // means (!n) == 1.
    NodePtr unary() {
        if (peek("!") && !peek("!=")) {
            take("!");
            if (++depth_ > kMaxDepth) throw std::runtime_error("nested too deeply");
            NodePtr operand = unary();
            --depth_;
            return make(Op::Not, std::move(operand));
        }
        // Parentheses leave no node of their own; the shape of the tree keeps the grouping.
        if (take("(")) {
            NodePtr inner = expression();
            if (!take(")")) throw std::runtime_error("a '(' without its ')'");
            return inner;
        }
        if (take("n")) return make(Op::N);
        skipSpaces();
        // The cast matters because std::isdigit is undefined for negative values, which a plain
        // char above 127 can become.
        if (at_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[at_]))) {
            NodePtr number = make(Op::Number);
            while (at_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[at_])))
                number->number = number->number * 10 + static_cast<unsigned long>(s_[at_++] - '0');
            return number;
        }
        throw std::runtime_error(at_ < s_.size() ? "unexpected '" + std::string(1, s_[at_]) + "'"
                                                 : std::string("it ends too soon"));
    }

    void skipSpaces() {
        while (at_ < s_.size() && std::isspace(static_cast<unsigned char>(s_[at_]))) ++at_;
    }
    // Skips spaces even when the token doesn't match. at_ stays within s_, so substr can't throw,
    // and near the end it yields a shorter piece that doesn't match.
    bool peek(std::string_view token) {
        skipSpaces();
        return s_.substr(at_, token.size()) == token;
    }
    bool take(std::string_view token) {
        if (!peek(token)) return false;
        at_ += token.size();
        return true;
    }

    std::string_view s_;
    size_t at_ = 0;
    int depth_ = 0;
};

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

// The value of "name=value" among the "; "-separated parts of a Plural-Forms field.
std::string_view field(std::string_view text, std::string_view name) {
    for (size_t at = 0; at < text.size();) {
        size_t end = text.find(';', at);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view part = trimmed(text.substr(at, end - at));
        const size_t eq = part.find('=');
        if (eq != std::string_view::npos && trimmed(part.substr(0, eq)) == name) return trimmed(part.substr(eq + 1));
        at = end + 1;
    }
    return {};
}

}  // namespace

// The tree keeps no view of the text, so the temporary parser can go at once. This rule yields 0
// or 1, matching the initial forms_ of 2.
PluralRule::PluralRule() : root_(Parser("n != 1").expression()) {}

bool PluralRule::parse(std::string_view pluralForms, std::string& error) {
    const std::string_view count = field(pluralForms, "nplurals");
    const std::string_view rule = field(pluralForms, "plural");
    int forms = 0;
    for (char c : count) {
        // Testing forms before it is multiplied keeps it at 1009 or less, so a long run of digits
        // can't overflow the int. An empty count leaves 0 and fails the range check below too.
        if (!std::isdigit(static_cast<unsigned char>(c)) || forms > 100) {
            forms = 0;
            break;
        }
        forms = forms * 10 + (c - '0');
    }
    if (forms < 1 || forms > 100) {
        error = "nplurals is not a number from 1 to 100";
        return false;
    }
    if (rule.empty()) {
        error = "there is no plural=";
        return false;
    }
    try {
        Parser parser(rule);
        NodePtr root = parser.expression();
        if (!parser.atEnd()) throw std::runtime_error("something follows the expression");
        // Both members change only after every check has passed, which is what keeps the old rule
        // intact on failure. Copies of this PluralRule go on sharing the former tree.
        root_ = std::move(root);
        forms_ = forms;
        return true;
    } catch (const std::runtime_error& e) {
        error = "plural=" + std::string(rule) + ": " + e.what();
        return false;
    }
}

int PluralRule::formFor(unsigned long n) const {
    const unsigned long form = root_->eval(n);
    // Compared as unsigned long before narrowing, so a huge result can't turn into a negative or
    // wrapped int.
    return form < static_cast<unsigned long>(forms_) ? static_cast<int>(form) : 0;
}

}  // namespace engine
