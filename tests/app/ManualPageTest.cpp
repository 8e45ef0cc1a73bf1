// The manual page and the program's own usage text name the same options, so neither drifts from the
// command line when an option comes or goes.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>

#include "app/CommandLine.h"

namespace {

std::set<std::string> longOptions(const std::string& text, const std::regex& pattern) {
    std::set<std::string> names;
    for (std::sregex_iterator m(text.begin(), text.end(), pattern), end; m != end; ++m) names.insert((*m)[1]);
    return names;
}

TEST(ManualPage, NamesEveryOptionOfTheUsageText) {
    std::ifstream in(std::string(CARWASH_SOURCE_DIR) + "/packaging/carwash.6.in");
    ASSERT_TRUE(in);
    std::string page(std::istreambuf_iterator<char>(in), {});
    // The page writes a dash as \- ("\-\-seed"), the usage text as it is typed.
    page = std::regex_replace(page, std::regex(R"(\\-)"), "-");
    const std::regex option(R"(--([a-z][a-z-]*[a-z]))");
    const std::set<std::string> used = longOptions(app::usageText(), option);
    const std::set<std::string> documented = longOptions(page, option);
    EXPECT_GE(used.size(), 15u);
    EXPECT_EQ(documented, used);
}

}  // namespace
