#pragma once
// One JSON document written piece by piece as the output goes, so that a
// listing of millions of nodes never sits in memory whole. Separators are
// placed by the writer; the caller opens and closes objects and arrays in
// order. Strings are escaped by nlohmann-json; bytes that are not UTF-8
// (a file name, say) become U+FFFD, so the document stays valid.

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brindle::cli {

class JsonWriter {
public:
    explicit JsonWriter(std::ostream& out) : out_(out) {}

    void BeginObject();
    void EndObject();
    void BeginArray();
    void EndArray();
    // The next value's key in the open object.
    JsonWriter& Key(std::string_view key);

    void String(std::string_view utf8);
    // A container text: Windows-1252, written as UTF-8.
    void Text(std::string_view cp1252);
    void Number(int64_t value);
    // A number already written in JSON's form: an unsigned 64-bit value's
    // digits, a float's shortest text.
    void NumberText(std::string_view digits);
    void Bool(bool value);
    void Null();
    void OptionalString(const std::optional<std::string>& utf8);

    // A string value written in pieces, for a text too big to copy whole.
    void BeginString();
    void StringPiece(std::string_view utf8);
    void EndString();

    // Ends the document with a line feed.
    void Finish();
    // The last member of a command's document, "error" (the message or
    // null); closes the document's object and ends it.
    void FinishWithError(const std::optional<std::string>& error);

private:
    void BeforeValue();

    std::ostream& out_;
    // Per open object or array: whether it holds a value yet.
    std::vector<bool> hasValue_;
    bool afterKey_ = false;
};

} // namespace brindle::cli
