// inspect: what node N's data bytes read as from OFFSET on, in each of the
// container's number forms, as the window's byte inspector shows them.
#include "cli/cli_session.h"
#include "cli/commands.h"
#include "cli/json_writer.h"
#include "cli/terminal_text.h"

#include "inspect/byte_values.h"

#include <charconv>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

namespace brindle::cli {
namespace {

// Decimal, or hexadecimal after 0x.
std::optional<uint64_t> ParseOffset(std::string_view text) {
    int base = 10;
    // The prefix needs at least one digit after it, so "0x" alone stays decimal and then fails at
    // the 'x'. "0x1F" and "31" both give 31.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        text.remove_prefix(2);
        base = 16;
    }
    uint64_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    // Rejects empty input, signs, trailing characters and values too large for uint64_t, because
    // from_chars reports an error or stops short on each of these.
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

class JsonValue {
public:
    explicit JsonValue(JsonWriter& json) : json_(json) {}

    void operator()(std::monostate) const { json_.Null(); }
    void operator()(int64_t value) const { json_.Number(value); }
    // Unsigned values are written from their decimal text through NumberText.
    void operator()(uint64_t value) const { json_.NumberText(std::to_string(value)); }
    // Finite floats are written as numbers in FloatText's form; NaN and the infinities become
    // strings.
    void operator()(float value) const { Float(std::isfinite(value), FloatText(value)); }
    void operator()(double value) const { Float(std::isfinite(value), FloatText(value)); }
    void operator()(const IndexValue& index) const {
        json_.BeginObject();
        json_.Key("value").Number(index.value);
        json_.Key("wide").Bool(index.wide);
        json_.Key("key").String(index.key);
        json_.EndObject();
    }
    void operator()(const ContainerText& text) const { json_.Text(text.cp1252); }
    void operator()(const Rgba& rgba) const { json_.String(rgba.hex); }

private:
    // JSON has no number for NaN and the infinities: they are strings.
    void Float(bool finite, const std::string& text) const {
        if (finite)
            json_.NumberText(text);
        else
            json_.String(text);
    }

    JsonWriter& json_;
};

void PrintJson(const std::vector<NamedValue>& values, const ContainerSession& session,
               std::ostream& out) {
    JsonWriter json(out);
    json.BeginObject();
    for (const NamedValue& named : values) {
        json.Key(named.name);
        // Dispatches to the operator overload that matches the alternative the value holds.
        std::visit(JsonValue(json), named.value);
    }
    json.FinishWithError(session.FirstError());
}

// A refusal after the open: the open's own error, when it had one, is the
// better reason to give.
int Refuse(const ContainerSession& session, Streams io) {
    // Keeps a nonzero status from the open, and turns an otherwise clean Finish into kExitUsage,
    // so a refused node or offset never exits with kExitOk.
    const int status = Finish(session, io.err);
    return status == kExitOk ? kExitUsage : status;
}

} // namespace

int Inspect(const InspectArguments& args, Streams io) {
    const std::optional<uint64_t> offset = ParseOffset(args.offset);
    if (!offset) {
        io.err << "inspect: OFFSET must be a byte offset in decimal, or in hexadecimal after 0x, "
                  "not \""
               << EscapeControls(args.offset) << "\"\n";
        return kExitUsage;
    }
    ContainerSession session;
    if (std::optional<int> failed = OpenAndSelect("inspect", session, args.file, args.node, io))
        return *failed;
    const std::optional<EntryData> entry = session.Entry(*ParseIndex(args.node));
    // A missing entry and an entry with zero data bytes get the same refusal.
    if (!entry || entry->bytes.empty()) {
        io.err << "inspect: node " << args.node << " has no data\n";
        return Refuse(session, io);
    }
    // The offset must be strictly below the byte count: with 4 data bytes, offsets 0 to 3 are
    // accepted.
    if (*offset >= entry->bytes.size()) {
        io.err << "inspect: offset " << args.offset << " is past the end of node " << args.node
               << "'s " << entry->bytes.size() << " data bytes\n";
        return Refuse(session, io);
    }
    // The cast to size_t keeps the value, because the offset has just been checked to be below the
    // byte count.
    const std::vector<NamedValue> values =
        ReadByteValues(entry->bytes, static_cast<size_t>(*offset), entry->position,
                       ListedStrings(session.StringTable()));
    if (args.json) {
        PrintJson(values, session, io.out);
    } else {
        // Plain output is one line per value: its name, a TAB, then its text.
        for (const NamedValue& named : values)
            io.out << named.name << '\t' << ValueText(named.value) << '\n';
    }
    return Finish(session, io.err);
}

} // namespace brindle::cli
