/*
 * Writes JSON straight to the stream as each call arrives, keeping only a stack with one flag per
 * open object or array and a flag for a pending key. BeforeValue alone decides commas: every
 * value, Key and Begin call runs it first, while End calls only pop, so no comma ever precedes a
 * closing bracket. All string text goes through nlohmann-json's dump, and StringPiece reuses it by
 * dropping the surrounding quotes.
 */
#include "cli/json_writer.h"

#include "base/text_encoding.h"

#include <nlohmann/json.hpp>

#include <ostream>

namespace brindle::cli {
namespace {

std::string Quoted(std::string_view utf8) {
    return nlohmann::json(std::string(utf8))
        .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

} // namespace

void JsonWriter::BeforeValue() {
    // A value right after its key takes no comma, since the key already took the object's slot;
    // the flag is used up here.
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    // At top level the stack is empty and nothing is written.
    if (!hasValue_.empty()) {
        if (hasValue_.back())
            out_ << ',';
        hasValue_.back() = true;
    }
}

void JsonWriter::BeginObject() {
    BeforeValue();
    out_ << '{';
    hasValue_.push_back(false);
}

void JsonWriter::EndObject() {
    // Pops without a separator; a matching BeginObject must be open.
    hasValue_.pop_back();
    out_ << '}';
}

void JsonWriter::BeginArray() {
    BeforeValue();
    out_ << '[';
    hasValue_.push_back(false);
}

void JsonWriter::EndArray() {
    hasValue_.pop_back();
    out_ << ']';
}

// The key, not its value, takes the comma, so after "a":1 this writes ,"b": and the value writes
// none.
JsonWriter& JsonWriter::Key(std::string_view key) {
    BeforeValue();
    out_ << Quoted(key) << ':';
    afterKey_ = true;
    return *this;
}

void JsonWriter::String(std::string_view utf8) {
    BeforeValue();
    out_ << Quoted(utf8);
}

void JsonWriter::Text(std::string_view cp1252) {
    String(Cp1252ToUtf8(cp1252));
}

void JsonWriter::Number(int64_t value) {
    BeforeValue();
    out_ << value;
}

// The text is written as given, so it must already be a valid JSON number.
void JsonWriter::NumberText(std::string_view digits) {
    BeforeValue();
    out_ << digits;
}

void JsonWriter::Bool(bool value) {
    BeforeValue();
    out_ << (value ? "true" : "false");
}

void JsonWriter::Null() {
    BeforeValue();
    out_ << "null";
}

void JsonWriter::OptionalString(const std::optional<std::string>& utf8) {
    if (utf8)
        String(*utf8);
    else
        Null();
}

void JsonWriter::BeginString() {
    // The separator is placed once here; StringPiece and EndString write none.
    BeforeValue();
    out_ << '"';
}

void JsonWriter::StringPiece(std::string_view utf8) {
    const std::string quoted = Quoted(utf8);
    // Drops the opening and closing quote of the escaped text: piece a"b quotes to "a\"b" (6
    // characters) and writes the 4 in between; an empty piece writes nothing.
    out_.write(quoted.data() + 1, static_cast<std::streamsize>(quoted.size() - 2));
}

void JsonWriter::EndString() {
    out_ << '"';
}

void JsonWriter::Finish() {
    out_ << '\n';
}

// The innermost open container must be the document's object, since this closes it.
void JsonWriter::FinishWithError(const std::optional<std::string>& error) {
    Key("error").OptionalString(error);
    EndObject();
    Finish();
}

} // namespace brindle::cli
