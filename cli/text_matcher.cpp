#include "cli/text_matcher.h"

#include "base/text_encoding.h"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <algorithm>
#include <array>
#include <optional>

namespace brindle::cli {
namespace {

// Bounds for one match besides its steps.
constexpr uint32_t kDepthLimit = 10'000;
constexpr uint32_t kHeapLimitKiB = 16 * 1024;

char AsciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

} // namespace

class TextMatcher::Engine {
public:
    virtual ~Engine() = default;
    virtual MatchResult Match(std::string_view cp1252) = 0;
    virtual void NewBudget() {}
    virtual uint64_t StepsAllowed() const { return 0; }
};

namespace {

class PlainEngine final : public TextMatcher::Engine {
public:
    // nullopt when the pattern holds a character Windows-1252 lacks.
    explicit PlainEngine(std::optional<std::string> loweredCp1252)
        : pattern_(std::move(loweredCp1252)) {}

    MatchResult Match(std::string_view cp1252) override {
        if (!pattern_)
            return MatchResult::No;
        lowered_.assign(cp1252);
        for (char& c : lowered_)
            c = AsciiLower(c);
        return lowered_.find(*pattern_) != std::string::npos ? MatchResult::Yes : MatchResult::No;
    }

private:
    std::optional<std::string> pattern_;
    std::string lowered_; // reused, so matching makes no allocation per text
};

class RegexEngine final : public TextMatcher::Engine {
public:
    RegexEngine(pcre2_code* code, pcre2_match_context* context, pcre2_match_data* data)
        : code_(code), context_(context), data_(data) {}
    ~RegexEngine() override {
        pcre2_match_data_free(data_);
        pcre2_match_context_free(context_);
        pcre2_code_free(code_);
    }
    RegexEngine(const RegexEngine&) = delete;
    RegexEngine& operator=(const RegexEngine&) = delete;

    // Each text brings kRegexStepsPerByte steps a byte into the budget and
    // is first allowed just those; a text that needs more is allowed twice
    // as many, then four times, ... from what is left, up to
    // kRegexStepsPerText. A pattern that needs more than its share for
    // text after text so spends the floor and stops, whatever the number
    // of texts.
    MatchResult Match(std::string_view cp1252) override {
        if (spent_)
            return MatchResult::TooCostly;
        utf8_ = Cp1252ToUtf8(cp1252);
        const uint64_t share = kRegexStepsPerByte * (utf8_.size() + 1);
        budget_ += share;
        for (uint64_t limit = std::min(share, kRegexStepsPerText);; limit *= 2) {
            const uint64_t left = budget_ - allowed_;
            const uint64_t granted = std::min({limit, left, kRegexStepsPerText});
            allowed_ += granted;
            pcre2_set_match_limit(context_, static_cast<uint32_t>(granted));
            // Converted text is always valid UTF-8, so PCRE2 need not check
            // it.
            const int result = pcre2_match(code_, reinterpret_cast<PCRE2_SPTR>(utf8_.data()),
                                           utf8_.size(), 0, PCRE2_NO_UTF_CHECK, data_, context_);
            if (result >= 0)
                return MatchResult::Yes;
            if (result == PCRE2_ERROR_NOMATCH)
                return MatchResult::No;
            if (result != PCRE2_ERROR_MATCHLIMIT)
                return MatchResult::GaveUp; // its depth or memory, whatever the steps
            if (granted == kRegexStepsPerText)
                return MatchResult::GaveUp;
            if (granted == left) {
                spent_ = true;
                return MatchResult::TooCostly;
            }
        }
    }

    void NewBudget() override {
        budget_ = kRegexStepsFloor;
        allowed_ = 0;
        spent_ = false;
    }
    uint64_t StepsAllowed() const override { return allowed_; }

private:
    uint64_t budget_ = kRegexStepsFloor; // grows with the text searched
    uint64_t allowed_ = 0;
    bool spent_ = false;
    pcre2_code* code_;
    pcre2_match_context* context_;
    pcre2_match_data* data_;
    std::string utf8_;
};

std::variant<std::unique_ptr<TextMatcher::Engine>, std::string>
MakePlain(std::string_view pattern) {
    std::string lowered;
    bool representable = true;
    for (size_t position = 0; position < pattern.size();) {
        std::optional<char32_t> code = NextUtf8CodePoint(pattern, position);
        if (!code)
            return std::string("the pattern is not valid UTF-8");
        std::optional<char> byte;
        for (int b = 0; b < 256 && !byte; ++b)
            if (Cp1252ToCodePoint(static_cast<unsigned char>(b)) == *code)
                byte = static_cast<char>(b);
        if (!byte)
            representable = false;
        else
            lowered += AsciiLower(*byte);
    }
    return std::make_unique<PlainEngine>(representable ? std::optional(lowered) : std::nullopt);
}

std::variant<std::unique_ptr<TextMatcher::Engine>, std::string>
MakeRegex(std::string_view pattern) {
    int errorCode = 0;
    PCRE2_SIZE errorOffset = 0;
    pcre2_code* code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(),
                                     PCRE2_UTF, &errorCode, &errorOffset, nullptr);
    if (!code) {
        std::array<PCRE2_UCHAR, 256> message{};
        pcre2_get_error_message(errorCode, message.data(), message.size());
        return "the regular expression is not valid at offset " + std::to_string(errorOffset) +
               ": " + std::string(reinterpret_cast<const char*>(message.data()));
    }
    // JIT is only faster; without it (a build or system that lacks it) the
    // interpreter runs the same pattern under the same limits.
    pcre2_jit_compile(code, PCRE2_JIT_COMPLETE);
    pcre2_match_context* context = pcre2_match_context_create(nullptr);
    pcre2_match_data* data = pcre2_match_data_create_from_pattern(code, nullptr);
    if (!context || !data) {
        pcre2_match_data_free(data);
        pcre2_match_context_free(context);
        pcre2_code_free(code);
        throw std::bad_alloc();
    }
    pcre2_set_depth_limit(context, kDepthLimit);
    pcre2_set_heap_limit(context, kHeapLimitKiB);
    return std::make_unique<RegexEngine>(code, context, data);
}

} // namespace

std::variant<TextMatcher, std::string> TextMatcher::Make(std::string_view pattern, bool regex) {
    auto made = regex ? MakeRegex(pattern) : MakePlain(pattern);
    if (auto* reason = std::get_if<std::string>(&made))
        return *reason;
    return TextMatcher(std::move(std::get<std::unique_ptr<Engine>>(made)));
}

TextMatcher::TextMatcher(std::unique_ptr<Engine> engine) : engine_(std::move(engine)) {}
TextMatcher::TextMatcher(TextMatcher&&) noexcept = default;
TextMatcher& TextMatcher::operator=(TextMatcher&&) noexcept = default;
TextMatcher::~TextMatcher() = default;

MatchResult TextMatcher::Match(std::string_view cp1252) {
    return engine_->Match(cp1252);
}

void TextMatcher::NewBudget() {
    engine_->NewBudget();
}

uint64_t TextMatcher::StepsAllowed() const {
    return engine_->StepsAllowed();
}

} // namespace brindle::cli
