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
// Its work is bounded twice over: each text may take at most
// kRegexStepsPerText steps (a text that needs more is given up), and all
// the texts of one budget (a file) together at most kRegexStepsPerByte steps
// per byte searched plus kRegexStepsFloor; once those are spent, every
// further match answers TooCostly at once. A step is one of PCRE2's match
// limit units (a backtracking point); what a match is allowed counts in
// full, whether it used it or not.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

namespace brindle::cli {

enum class MatchResult { No, Yes, GaveUp, TooCostly };

inline constexpr uint64_t kRegexStepsPerText = 1'000'000;
inline constexpr uint64_t kRegexStepsPerByte = 64;
inline constexpr uint64_t kRegexStepsFloor = 10'000'000;

class TextMatcher {
public:
    // The matcher, or why the pattern cannot be used.
    static std::variant<TextMatcher, std::string> Make(std::string_view pattern, bool regex);

    TextMatcher(TextMatcher&&) noexcept;
    TextMatcher& operator=(TextMatcher&&) noexcept;
    ~TextMatcher();

    MatchResult Match(std::string_view cp1252);

    // Starts a fresh budget, for the next file.
    void NewBudget();
    // Steps the texts matched since then were allowed: what their matching
    // may have cost at most.
    uint64_t StepsAllowed() const;

    // The plain or the regular-expression way of matching.
    class Engine;

private:
    explicit TextMatcher(std::unique_ptr<Engine> engine);
    std::unique_ptr<Engine> engine_;
};

} // namespace brindle::cli
