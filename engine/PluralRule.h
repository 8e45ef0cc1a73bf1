#pragma once
// Which plural form a count takes in a language, as gettext catalogues write it in their header:
// "Plural-Forms: nplurals=2; plural=(n > 1);". The expression is C's: n, whole numbers, parentheses,
// ! * / % + - < <= > >= == != && || and ?:, evaluated on unsigned longs as gettext does.
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class PluralRule {
public:
    // English's rule: "1 car", "2 cars", "0 cars".
    PluralRule();

    // Reads the value of a Plural-Forms header field. Returns false with a reason in `error` (and
    // leaves the rule as it was) when it is not "nplurals=N; plural=EXPRESSION;".
    bool parse(std::string_view pluralForms, std::string& error);

    int forms() const { return forms_; }
    // The form for `n`, from 0 to forms() - 1; a rule that yields a form past the last gives the first,
    // as gettext does.
    int formFor(unsigned long n) const;

    struct Node;  // of the expression tree (PluralRule.cpp)

private:
    std::shared_ptr<const Node> root_;  // never changed once read, so copies share it
    int forms_ = 2;
};

}  // namespace engine
