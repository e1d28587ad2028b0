// diff: what changed between two containers.
#include "cli/cli_session.h"
#include "cli/commands.h"
#include "cli/container_diff.h"
#include "cli/json_writer.h"
#include "cli/terminal_text.h"

#include "base/text_encoding.h"

#include <ostream>
#include <string>
#include <utility>

namespace brindle::cli {
namespace {

// Exit statuses: 1 when the two containers differ, 2 when either could not be opened without
// error; no difference returns kExitOk.
constexpr int kExitDiffers = 1;
constexpr int kExitTrouble = 2;

// Changed is returned after the switch, so any value the switch does not return for also gets '~'.
char Marker(Change change) {
    switch (change) {
    case Change::Added:
        return '+';
    case Change::Removed:
        return '-';
    case Change::Changed:
        break;
    }
    return '~';
}

// Same layout as Marker: "changed" is the fallback for anything that is neither Added nor Removed.
const char* ChangeName(Change change) {
    switch (change) {
    case Change::Added:
        return "added";
    case Change::Removed:
        return "removed";
    case Change::Changed:
        break;
    }
    return "changed";
}

// One line per change: the marker, a blank, then the type (its name, with
// "#K" for the k-th record of that name from the second on), a TAB and the
// entry's label; or the key, a TAB and the value (A's, then B's).
class PlainDiff final : public DiffListener {
public:
    explicit PlainDiff(std::ostream& out) : out_(out) {}

    // For example, a removed second record named Foo prints "- Foo#2", while the first record of a
    // name prints its bare name.
    void OnType(const TypeChange& change) override {
        out_ << Marker(change.change) << ' ' << Type(change.name, change.occurrence) << '\n';
    }
    void OnEntry(const EntryChange& change) override {
        out_ << Marker(change.change) << ' ' << Type(change.typeName, change.typeOccurrence) << '\t'
             << TerminalText(change.label) << '\n';
    }
    // Each absent value is left out together with its TAB, so a row holding only one side's value
    // prints just the key, a TAB and that value.
    void OnString(const StringChange& change) override {
        out_ << Marker(change.change) << ' ' << TerminalText(change.key);
        if (change.aValue)
            out_ << '\t' << TerminalText(*change.aValue);
        if (change.bValue)
            out_ << '\t' << TerminalText(*change.bValue);
        out_ << '\n';
    }

private:
    // Occurrence 1 gives just the name; occurrence 3 gives "Name#3". The name is made
    // terminal-safe before the suffix is added.
    static std::string Type(const std::string& name, int64_t occurrence) {
        std::string text = TerminalText(name);
        if (occurrence > 1) {
            text += '#';
            text += std::to_string(occurrence);
        }
        return text;
    }

    std::ostream& out_;
};

// Relies on the listener's call order: the constructor opens "types", OnTypesDone closes it and
// opens "entries", OnEntriesDone closes that and opens "strings", and Finish closes the last array
// and the object.
class JsonDiff final : public DiffListener {
public:
    explicit JsonDiff(std::ostream& out) : json_(out) {
        json_.BeginObject();
        json_.Key("types").BeginArray();
    }

    void OnType(const TypeChange& change) override {
        json_.BeginObject();
        json_.Key("change").String(ChangeName(change.change));
        // Names and labels are container texts in Windows-1252, so they go through Text; the fixed
        // change words go through String.
        json_.Key("type").Text(change.name);
        json_.Key("type_occurrence").Number(change.occurrence);
        json_.EndObject();
    }
    void OnTypesDone() override {
        json_.EndArray();
        json_.Key("entries").BeginArray();
    }
    void OnEntry(const EntryChange& change) override {
        json_.BeginObject();
        json_.Key("change").String(ChangeName(change.change));
        json_.Key("type").Text(change.typeName);
        json_.Key("type_occurrence").Number(change.typeOccurrence);
        json_.Key("label").Text(change.label);
        // An absent index is written as null, so every entry object carries both a_node and b_node
        // keys.
        Node("a_node", change.aNode);
        Node("b_node", change.bNode);
        json_.EndObject();
    }
    void OnEntriesDone() override {
        json_.EndArray();
        json_.Key("strings").BeginArray();
    }
    void OnString(const StringChange& change) override {
        json_.BeginObject();
        json_.Key("change").String(ChangeName(change.change));
        json_.Key("key").Text(change.key);
        Value("a_value", change.aValue);
        Value("b_value", change.bValue);
        json_.EndObject();
    }
    void Finish() {
        json_.EndArray();
        json_.EndObject();
        json_.Finish();
    }

private:
    // Writes the key first, then either the index or null.
    void Node(std::string_view key, std::optional<int64_t> node) {
        json_.Key(key);
        if (node)
            json_.Number(*node);
        else
            json_.Null();
    }
    void Value(std::string_view key, const std::optional<std::string>& value) {
        json_.Key(key);
        if (value)
            json_.Text(*value);
        else
            json_.Null();
    }

    JsonWriter json_;
};

} // namespace

int Diff(const DiffArguments& args, Streams io) {
    ContainerSession a;
    ContainerSession b;
    a.Open(args.a);
    b.Open(args.b);
    // Half a listing is no base for a comparison.
    bool trouble = false;
    // Every session is checked before returning, so an error in each file is reported, not just
    // the first one found.
    for (const auto& [session, file] : {std::pair{&a, &args.a}, std::pair{&b, &args.b}}) {
        if (std::optional<std::string> error = session->FirstError()) {
            io.err << "diff: " << EscapeControls(*file) << ": " << EscapeControls(*error) << '\n';
            trouble = true;
        }
    }
    // Nothing is written to io.out when either open failed, and no comparison is run.
    if (trouble)
        return kExitTrouble;

    int64_t changes = 0;
    if (args.json) {
        JsonDiff json(io.out);
        changes = CompareContainers(a, b, json).changes;
        // Closes the strings array and the object; without this call the JSON would be left
        // unterminated.
        json.Finish();
    } else {
        PlainDiff plain(io.out);
        changes = CompareContainers(a, b, plain).changes;
    }
    // The exit status depends only on the count, so a comparison that reports nothing returns
    // kExitOk.
    return changes > 0 ? kExitDiffers : kExitOk;
}

} // namespace brindle::cli
