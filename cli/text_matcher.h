#pragma once
// The test that find and extract --filter put to a text from a container.
//
// A plain pattern matches a text that contains it, ignoring the case of the
// ASCII letters; it is read as UTF-8 and compared with the text's
// Windows-1252 characters, so "é" finds é. A pattern with a character that
// Windows-1252 lacks matches nothing.
//
// A regular expression (PCRE2, UTF mode) is matched against the text as
// UTF-8. It is case-sensitive unless it asks otherwise, e.g. with "(?i)".
// Each match has a bounded budget, so a pattern that backtracks badly gives
// up instead of running for hours.

#include <memory>
#include <string>
#include <string_view>
#include <variant>

namespace brindle::cli {

enum class MatchResult { No, Yes, GaveUp };

class TextMatcher {
public:
    // The matcher, or why the pattern cannot be used.
    static std::variant<TextMatcher, std::string> Make(std::string_view pattern, bool regex);

    TextMatcher(TextMatcher&&) noexcept;
    TextMatcher& operator=(TextMatcher&&) noexcept;
    ~TextMatcher();

    MatchResult Match(std::string_view cp1252) const;

    // The plain or the regular-expression way of matching.
    class Engine;

private:
    explicit TextMatcher(std::unique_ptr<Engine> engine);
    std::unique_ptr<Engine> engine_;
};

} // namespace brindle::cli
