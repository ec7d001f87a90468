/*
 * Parses an expression text into an ExpressionProgram: the tree, its column nodes and the number
 * of aggregates. Parser pulls tokens from the lexer as it needs them and descends from
 * orExpression() through the tighter operators to primary(), which comes back to orExpression()
 * for brackets and arguments. A node with children is measured when it is made, and an operator or
 * pure call over literals is then replaced by its value. Columns and aggregates are numbered as
 * they are met, so bindings and caches can live outside the tree. The first fault throws an
 * ExpressionError and ends the parse.
 */
#include "platform/dw/ExpressionParser.h"

#include <QVariant>

#include <algorithm>
#include <deque>
#include <optional>
#include <utility>

#include "platform/dw/ExpressionError.h"
#include "platform/dw/ExpressionEvaluator.h"
#include "platform/dw/ExpressionFunctions.h"
#include "platform/dw/ExpressionLexer.h"

namespace platform {

namespace {

using Node = ExpressionNode;
using NodePtr = std::unique_ptr<Node>;

using Token = ExpressionToken;

// What a part of an expression made of literals only is worked out in: it reads no row.
class NoRows : public ExpressionContext {
  public:
    int columnIndex(const QString&) const override { return 0; }
    QVariant value(int, int) const override { return {}; }
    int rowCount() const override { return 0; }
    int currentRow() const override { return 0; }
    quint64 dataVersion() const override { return 0; }
};

// Looking at direct children is enough: nodes are folded from the bottom up, so in (1 + 2) * 3 the
// sum is already a literal when the product is made.
bool foldable(const Node& node) {
    switch (node.kind) {
        case Node::Kind::Negate:
        case Node::Kind::Not:
        case Node::Kind::Binary:
        case Node::Kind::If:
            break;
        case Node::Kind::Call:
            // Needed even for calls without arguments: all_of() is true for an empty list, so
            // today() would otherwise be worked out once here and kept.
            if (!node.function->pure)
                return false;
            break;
        default:
            return false;
    }
    return std::all_of(node.children.begin(), node.children.end(),
                       [](const auto& child) { return child->kind == Node::Kind::Literal; });
}

// A node of literals only (rgb(255,255,255), -1, 'a' + 'b') becomes the literal it gives, so
// that evaluating it per row costs nothing.
NodePtr folded(NodePtr node) {
    if (!foldable(*node))
        return node;
    static const NoRows noRows;
    // The evaluator keeps references to its column list and cache, so both are named objects that
    // live until evaluate() returns.
    const std::vector<int> noColumns;
    ExpressionAggregateCache noAggregates;
    auto literal = std::make_unique<Node>();
    literal->kind = Node::Kind::Literal;
    literal->position = node->position;
    literal->value = ExpressionEvaluator(noRows, noColumns, noAggregates).evaluate(*node, 1);
    return literal;
}

int heightOf(const std::vector<std::unique_ptr<const Node>>& children) {
    int height = 0;
    for (const auto& child : children)
        height = std::max(height, child->height);
    return height + 1;
}

// Recursive descent over the tokens, one function per precedence level. Tokens are read as the
// parse reaches them, so the first fault in reading order is the one reported.
class Parser {
  public:
    explicit Parser(const QString& text) : lexer_(text) {}

    // Empty or blank text is no fault: the program then gets no root. Anything left after a
    // complete expression is one, so `a b` is refused at b. The column pointers are handed over
    // together with the root, since they point into its tree.
    std::shared_ptr<const ExpressionProgram> program() {
        auto result = std::make_shared<ExpressionProgram>();
        if (current().type != Token::Type::End) {
            NodePtr root = orExpression();
            if (current().type != Token::Type::End)
                throw unexpected();
            result->root = std::move(root);
        }
        result->columns = std::move(columns_);
        result->aggregateCount = aggregates_;
        return result;
    }

  private:
    // Reads from the lexer until the wanted token is there, so even a const look-ahead moves it;
    // hence the mutable members. Once End is stored, the lexer is not called again and End answers
    // for each position beyond it.
    const Token& token(std::size_t ahead) const {
        while (tokens_.size() <= index_ + ahead) {
            if (!tokens_.empty() && tokens_.back().type == Token::Type::End)
                return tokens_.back();
            tokens_.push_back(lexer_.next());
        }
        return tokens_[index_ + ahead];
    }
    const Token& current() const { return token(0); }
    const Token& advance() {
        // The reference stays good after the step: taken tokens remain in the deque, and
        // push_back() on a deque does not move its elements. End is not stepped over, so current()
        // still has a token to return.
        const Token& taken = current();
        if (taken.type != Token::Type::End)
            ++index_;
        return taken;
    }

    bool isSymbol(const char* symbol) const {
        return current().type == Token::Type::Symbol && current().text == QLatin1String(symbol);
    }

    bool isWord(const char* word) const {
        return current().type == Token::Type::Name &&
               current().text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
    }

    ExpressionError unexpected() const {
        if (current().type == Token::Type::End)
            return ExpressionError(current().position, QStringLiteral("unexpected end of text"));
        const QString written = current().type == Token::Type::String
                                    ? QStringLiteral("string")
                                    : QStringLiteral("'%1'").arg(current().text);
        return ExpressionError(current().position, QStringLiteral("unexpected %1").arg(written));
    }

    void expect(const char* symbol) {
        if (!isSymbol(symbol)) {
            throw ExpressionError(current().position,
                                  QStringLiteral("expected '%1'").arg(QLatin1String(symbol)));
        }
        advance();
    }

    // Counts one level of recursion for as long as it lives.
    class Nesting {
      public:
        // Bounds the parser's own call stack: brackets, arguments, `not` and signs each pass
        // through one of these. If the constructor throws, the destructor does not run and the
        // count stays raised, but the error also ends the use of this parser.
        Nesting(Parser& parser, int position) : parser_(parser) {
            if (++parser_.depth_ > ExpressionParser::kMaxDepth)
                throw tooDeep(position);
        }
        ~Nesting() { --parser_.depth_; }
        Nesting(const Nesting&) = delete;
        Nesting& operator=(const Nesting&) = delete;

      private:
        Parser& parser_;
    };

    static ExpressionError tooDeep(int position) {
        return ExpressionError(
            position,
            QStringLiteral("nested deeper than %1 levels").arg(ExpressionParser::kMaxDepth));
    }

    // Every node with children is measured once, as it is made.
    static void measure(Node& node) {
        // Nesting alone does not bound the tree: a + b + c + ... is read in a loop at one depth,
        // yet each operator adds a level on the left.
        node.height = heightOf(node.children);
        if (node.height > ExpressionParser::kMaxDepth)
            throw tooDeep(node.position);
    }

    // A folded node is a new literal of height 1, so a long sum of numbers does not grow in height
    // the way a sum of columns does.
    static NodePtr finished(NodePtr node) {
        measure(*node);
        return folded(std::move(node));
    }

    static NodePtr binary(Node::Op op, int position, NodePtr left, NodePtr right) {
        auto node = std::make_unique<Node>();
        node->kind = Node::Kind::Binary;
        node->op = op;
        node->position = position;
        node->children.push_back(std::move(left));
        node->children.push_back(std::move(right));
        return finished(std::move(node));
    }

    static NodePtr unary(Node::Kind kind, int position, NodePtr operand) {
        auto node = std::make_unique<Node>();
        node->kind = kind;
        node->position = position;
        node->children.push_back(std::move(operand));
        return finished(std::move(node));
    }

    // The loosest level and the way in for brackets, arguments and aggregate operands, so counting
    // depth here covers them. The loop groups to the left: a or b or c is (a or b) or c.
    NodePtr orExpression() {
        const Nesting nesting(*this, current().position);
        NodePtr left = andExpression();
        while (isWord("or")) {
            const int position = advance().position;
            left = binary(Node::Op::Or, position, std::move(left), andExpression());
        }
        return left;
    }

    NodePtr andExpression() {
        NodePtr left = notExpression();
        while (isWord("and")) {
            const int position = advance().position;
            left = binary(Node::Op::And, position, std::move(left), notExpression());
        }
        return left;
    }

    // `not not a` recurses without passing orExpression(), so the depth is counted here too. The
    // operand is a whole comparison: not a = b means not (a = b).
    NodePtr notExpression() {
        if (isWord("not")) {
            const int position = advance().position;
            const Nesting nesting(*this, position);
            return unary(Node::Kind::Not, position, notExpression());
        }
        return comparison();
    }

    std::optional<Node::Op> comparisonOperator() const {
        static const std::pair<const char*, Node::Op> operators[] = {
            {"=", Node::Op::Equal},   {"<>", Node::Op::NotEqual},  {"<", Node::Op::Less},
            {">", Node::Op::Greater}, {"<=", Node::Op::LessEqual}, {">=", Node::Op::GreaterEqual}};
        for (const auto& [symbol, op] : operators) {
            if (isSymbol(symbol))
                return op;
        }
        return std::nullopt;
    }

    NodePtr comparison() {
        NodePtr left = additive();
        // A chain is accepted and groups to the left: a < b < c compares the result of a < b with
        // c.
        while (const std::optional<Node::Op> op = comparisonOperator()) {
            const int position = advance().position;
            left = binary(*op, position, std::move(left), additive());
        }
        return left;
    }

    NodePtr additive() {
        NodePtr left = multiplicative();
        while (isSymbol("+") || isSymbol("-")) {
            const Node::Op op = isSymbol("+") ? Node::Op::Add : Node::Op::Subtract;
            const int position = advance().position;
            left = binary(op, position, std::move(left), multiplicative());
        }
        return left;
    }

    NodePtr multiplicative() {
        NodePtr left = power();
        while (isSymbol("*") || isSymbol("/")) {
            const Node::Op op = isSymbol("*") ? Node::Op::Multiply : Node::Op::Divide;
            const int position = advance().position;
            left = binary(op, position, std::move(left), power());
        }
        return left;
    }

    // Signs bind tighter than ^, so -2 ^ 2 is (-2) ^ 2, and a sign may follow the operator as in 2
    // ^ -1. Repeated powers group to the left: 2 ^ 3 ^ 2 is (2 ^ 3) ^ 2.
    NodePtr power() {
        NodePtr left = signedOperand();
        while (isSymbol("^")) {
            const int position = advance().position;
            left = binary(Node::Op::Power, position, std::move(left), signedOperand());
        }
        return left;
    }

    NodePtr signedOperand() {
        if (isSymbol("-")) {
            const int position = advance().position;
            const Nesting nesting(*this, position);
            return unary(Node::Kind::Negate, position, signedOperand());
        }
        // A plus sign makes no node; the operand is returned as it is, whatever its kind.
        if (isSymbol("+")) {
            const Nesting nesting(*this, advance().position);
            return signedOperand();
        }
        return primary();
    }

    NodePtr primary() {
        const Token& next = current();
        switch (next.type) {
            case Token::Type::Number:
                return literal(advance().number);
            case Token::Type::String:
                return literal(advance().text);
            case Token::Type::ColumnNumber:
                return column(advance());
            case Token::Type::Name:
                return named();
            case Token::Type::Symbol:
                if (isSymbol("(")) {
                    advance();
                    NodePtr inner = orExpression();
                    expect(")");
                    return inner;
                }
                break;
            case Token::Type::End:
                break;
        }
        throw ExpressionError(next.position, QStringLiteral("expected a value"));
    }

    NodePtr literal(const QVariant& value) {
        auto node = std::make_unique<Node>();
        node->kind = Node::Kind::Literal;
        // The literal's token is the one just behind `index_`, so literal() must be called right
        // after advance() has taken it.
        node->position = tokens_[index_ - 1].position;
        node->value = value;
        return node;
    }

    NodePtr column(const Token& token) {
        auto node = std::make_unique<Node>();
        node->kind = Node::Kind::Column;
        node->position = token.position;
        if (token.type == Token::Type::ColumnNumber)
            node->columnNumber = token.number.toInt();
        else
            node->name = token.text;
        // Each mention gets its own slot, even for the same name: a + b + a uses slots 0, 1 and 2.
        // The raw pointer stays valid while the node moves between owners, and folding does not
        // drop the node, because a parent with a column below it is not made of literals only.
        node->slot = int(columns_.size());
        columns_.push_back(node.get());
        return node;
    }

    static bool isReserved(const QString& word) {
        for (const char* reserved : {"and", "or", "not", "for"}) {
            if (word.compare(QLatin1String(reserved), Qt::CaseInsensitive) == 0)
                return true;
        }
        return false;
    }

    NodePtr named() {
        const Token& word = current();
        // The operator loops take `and` and `or` only after an operand, so a reserved word here
        // means that an operand is missing, as in `a + and b`.
        if (isReserved(word.text))
            throw ExpressionError(word.position, QStringLiteral("expected a value"));
        // A name is a call only with a bracket after it; `today` alone is a column.
        if (token(1).type == Token::Type::Symbol && token(1).text == u'(')
            return call();
        if (isWord("true") || isWord("false"))
            return literal(advance().text.compare(u"true", Qt::CaseInsensitive) == 0);
        return column(advance());
    }

    NodePtr call() {
        const Token& nameToken = advance();
        const QString name = nameToken.text.toLower();
        advance();
        // Aggregates branch off before the argument list is read, since their `for` range is not
        // an argument. The opening bracket is already taken.
        if (const std::optional<Node::Aggregate> kind = aggregateKind(name))
            return aggregate(nameToken, *kind);
        auto node = std::make_unique<Node>();
        node->position = nameToken.position;
        node->name = name;
        if (name == u"if") {
            node->kind = Node::Kind::If;
        } else {
            node->kind = Node::Kind::Call;
            node->function = ExpressionFunctions::find(name);
            if (node->function == nullptr) {
                throw ExpressionError(nameToken.position,
                                      QStringLiteral("unknown function '%1'").arg(nameToken.text));
            }
        }
        node->children = arguments();
        // Has to come before finished(): folding may call the function at once, and it indexes its
        // arguments without checking how many there are.
        checkArity(*node);
        return finished(std::move(node));
    }

    std::vector<std::unique_ptr<const Node>> arguments() {
        std::vector<std::unique_ptr<const Node>> result;
        if (isSymbol(")")) {
            advance();
            return result;
        }
        for (;;) {
            result.push_back(orExpression());
            if (isSymbol(")")) {
                advance();
                return result;
            }
            if (!isSymbol(","))
                throw ExpressionError(current().position, QStringLiteral("expected ',' or ')'"));
            advance();
        }
    }

    static void checkArity(const Node& node) {
        // Only `if` gets here without a function, as call() has refused unknown names, and it
        // takes exactly three arguments.
        const int minArgs = node.function ? node.function->minArgs : 3;
        const int maxArgs = node.function ? node.function->maxArgs : 3;
        const int count = int(node.children.size());
        if (count >= minArgs && count <= maxArgs)
            return;
        const QString expected = minArgs == maxArgs
                                     ? QString::number(minArgs)
                                     : QStringLiteral("%1 to %2").arg(minArgs).arg(maxArgs);
        throw ExpressionError(node.position, QStringLiteral("%1() takes %2 argument(s), not %3")
                                                 .arg(node.name, expected)
                                                 .arg(count));
    }

    static std::optional<Node::Aggregate> aggregateKind(const QString& name) {
        static const std::pair<const char16_t*, Node::Aggregate> kinds[] = {
            {u"sum", Node::Aggregate::Sum},
            {u"avg", Node::Aggregate::Avg},
            {u"count", Node::Aggregate::Count},
            {u"max", Node::Aggregate::Max},
            {u"min", Node::Aggregate::Min}};
        for (const auto& [word, kind] : kinds) {
            if (name == QStringView(word))
                return kind;
        }
        return std::nullopt;
    }

    // sum(x for all), sum(x for group 2); without "for" the range is all rows.
    NodePtr aggregate(const Token& nameToken, Node::Aggregate kind) {
        if (insideAggregate_) {
            throw ExpressionError(nameToken.position,
                                  QStringLiteral("an aggregate cannot hold another aggregate"));
        }
        auto node = std::make_unique<Node>();
        node->kind = Node::Kind::Aggregate;
        node->position = nameToken.position;
        node->name = nameToken.text.toLower();
        node->aggregate = kind;
        // Set only around the operand. A flag is enough, since a second aggregate inside is
        // refused above, and after a throw the parser is not used again.
        insideAggregate_ = true;
        node->children.push_back(orExpression());
        insideAggregate_ = false;
        if (isWord("for")) {
            advance();
            node->groupLevel = range();
        }
        expect(")");
        node->slot = aggregates_++;
        // Measured but not folded: the value depends on the rows even when the operand is a
        // literal, as in count(1 for all).
        measure(*node);
        return node;
    }

    int range() {
        if (isWord("all")) {
            advance();
            return 0;
        }
        if (isWord("group")) {
            advance();
            // The level has to be written as a whole number from 1 up: 2.0 is not a qint64 and is
            // refused, and so is 0, which in groupLevel stands for all rows.
            const Token& level = current();
            if (level.type == Token::Type::Number &&
                level.number.userType() == QMetaType::LongLong && level.number.toLongLong() >= 1) {
                advance();
                return int(level.number.toLongLong());
            }
            throw ExpressionError(level.position, QStringLiteral("expected a group number"));
        }
        throw ExpressionError(current().position,
                              QStringLiteral("expected 'all' or 'group N' after 'for'"));
    }

    mutable ExpressionLexer lexer_;
    mutable std::deque<Token> tokens_;
    std::size_t index_ = 0;
    std::vector<const ExpressionNode*> columns_;
    int aggregates_ = 0;
    bool insideAggregate_ = false;
    int depth_ = 0;
};

}  // namespace

// Each text gets a fresh Parser, as its counters and token list are not reset. `text` has to last
// only for this call: the lexer refers to it, but tokens and nodes hold their own strings.
std::shared_ptr<const ExpressionProgram> ExpressionParser::parse(const QString& text) {
    return Parser(text).program();
}

}  // namespace platform
