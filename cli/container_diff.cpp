/*
 * Compares two opened containers and reports each difference to a DiffListener: types first, then
 * the entries of each paired type, then the string table. Items pair by occurrence, so A's k-th
 * item with a key meets B's k-th item with that key; KeyIds gives equal keys one id,
 * OccurrenceMatch hands out B's items per key in order, and OccurrenceCounter numbers repeated
 * type names. Unpaired items are Removed or Added; paired entries and strings are Changed only
 * when their bytes or values differ. The returned DiffCounts tally changes and rebuilt keys.
 */
#include "cli/container_diff.h"

#include "base/keyed_hash.h"

#include <cstring>
#include <functional>
#include <span>
#include <unordered_map>
#include <vector>

namespace brindle::cli {
namespace {

// Gives equal keys one id. Keys can be labels of a kilobyte each, millions
// of them, so only a fingerprint under this run's key (KeyedHash) and one
// item per id are kept. A key is made again from its item only when the
// fingerprints agree, so whatever names a file holds, each Add or Find makes
// at most one key besides the one it is given.
class KeyIds {
public:
    using KeyOf = std::function<std::string(int32_t item)>;
    explicit KeyIds(KeyOf keyOf) : keyOf_(std::move(keyOf)) {}

    // The id of key, the key of item: a known one, or the next new one.
    int32_t Add(int32_t item, const std::string& key) {
        // The fingerprint only narrows the search; each candidate id is confirmed by rebuilding
        // its key from its representative item.
        std::vector<int32_t>& ids = idsByFingerprint_[KeyedHash(key)];
        if (std::optional<int32_t> id = Among(ids, key))
            return *id;
        // Ids are dense and handed out in first-seen order: Add(0, "a"), Add(1, "b"), Add(2, "a")
        // give 0, 1, 0.
        const auto id = static_cast<int32_t>(representative_.size());
        representative_.push_back(item);
        ids.push_back(id);
        return id;
    }
    std::optional<int32_t> Find(const std::string& key) const {
        // Unlike Add, Find never inserts, so a key B never had gives nullopt.
        auto it = idsByFingerprint_.find(KeyedHash(key));
        return it == idsByFingerprint_.end() ? std::nullopt : Among(it->second, key);
    }
    int32_t Count() const { return static_cast<int32_t>(representative_.size()); }

private:
    // Ids with key's fingerprint: one, unless two different keys share it.
    std::optional<int32_t> Among(const std::vector<int32_t>& ids, const std::string& key) const {
        // Comparing rebuilt keys keeps two different keys that share a fingerprint on different
        // ids.
        for (int32_t id : ids)
            if (keyOf_(representative_[static_cast<size_t>(id)]) == key)
                return id;
        return std::nullopt;
    }

    KeyOf keyOf_;
    std::unordered_map<uint64_t, std::vector<int32_t>> idsByFingerprint_;
    std::vector<int32_t> representative_; // an item of each id
};

// Pairs A's k-th item with key X with B's k-th item with key X. B's items
// are grouped by key once; A's items are then asked about in their order.
class OccurrenceMatch {
public:
    OccurrenceMatch(int32_t bCount, const KeyIds::KeyOf& bKey)
        : keys_(bKey), matched_(static_cast<size_t>(bCount), false) {
        std::vector<int32_t> groupOf(static_cast<size_t>(bCount));
        std::vector<int32_t> sizes;
        for (int32_t b = 0; b < bCount; ++b) {
            const int32_t group = keys_.Add(b, bKey(b));
            // Add returns a new id exactly when it equals the number of groups so far, which opens
            // a group of size zero.
            if (group == static_cast<int32_t>(sizes.size()))
                sizes.push_back(0);
            groupOf[static_cast<size_t>(b)] = group;
            ++sizes[static_cast<size_t>(group)];
        }
        // A counting sort: prefix sums give each group's start, then members are placed in B's
        // order. B keys x, y, x give groups 0, 1, 0, sizes 2, 1, starts 0, 2, 3 and members 0, 2,
        // 1.
        groupStart_.assign(sizes.size() + 1, 0);
        for (size_t g = 0; g < sizes.size(); ++g)
            groupStart_[g + 1] = groupStart_[g] + sizes[g];
        taken_.assign(sizes.size(), 0);
        members_.resize(static_cast<size_t>(bCount));
        std::vector<int32_t> filled(sizes.size(), 0);
        for (int32_t b = 0; b < bCount; ++b) {
            const auto group = static_cast<size_t>(groupOf[static_cast<size_t>(b)]);
            members_[static_cast<size_t>(groupStart_[group] + filled[group]++)] = b;
        }
    }

    // B's item for A's next item with this key, if B has one left.
    std::optional<int32_t> Next(const std::string& aKey) {
        const std::optional<int32_t> found = keys_.Find(aKey);
        if (!found)
            return std::nullopt;
        const auto group = static_cast<size_t>(*found);
        // taken_ counts A's asks for this key; once it reaches the group's size B has none left,
        // so A's third "x" above gets nullopt.
        const int32_t k = taken_[group]++;
        if (k >= groupStart_[group + 1] - groupStart_[group])
            return std::nullopt;
        const int32_t b = members_[static_cast<size_t>(groupStart_[group] + k)];
        // Marked items are skipped when B's leftovers are reported as Added.
        matched_[static_cast<size_t>(b)] = true;
        return b;
    }

    bool Matched(int32_t b) const { return matched_[static_cast<size_t>(b)]; }

private:
    KeyIds keys_;
    std::vector<int32_t> groupStart_; // group g's members: [start[g], start[g + 1])
    std::vector<int32_t> members_;
    std::vector<int32_t> taken_;
    std::vector<bool> matched_;
};

// The k-th occurrence of each name, counted as the items come.
class OccurrenceCounter {
public:
    explicit OccurrenceCounter(KeyIds::KeyOf nameOf) : names_(std::move(nameOf)) {}
    int64_t Next(int32_t item, const std::string& name) {
        const auto id = static_cast<size_t>(names_.Add(item, name));
        if (id >= seen_.size())
            seen_.resize(id + 1, 0);
        // Counts from 1 per name: the first "Mesh" gives 1, the second 2.
        return ++seen_[id];
    }

private:
    KeyIds names_;
    std::vector<int64_t> seen_;
};

std::span<const uint8_t> DataOf(const ContainerSession& session, int64_t node) {
    const std::optional<EntryData> entry = session.Entry(node);
    // A node without entry data compares as zero bytes.
    return entry ? entry->bytes : std::span<const uint8_t>();
}

bool SameBytes(std::span<const uint8_t> a, std::span<const uint8_t> b) {
    // Empty spans may carry null pointers, so memcmp is reached only with bytes to compare.
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size()) == 0);
}

class Comparison {
public:
    Comparison(const ContainerSession& a, const ContainerSession& b, DiffListener& listener)
        : a_(a), b_(b), listener_(listener) {}

    // The listener hears every type change, OnTypesDone, entry changes pair by pair in A's type
    // order, OnEntriesDone, then string changes.
    DiffCounts Run() {
        CompareTypes();
        listener_.OnTypesDone();
        for (const TypePair& pair : pairs_)
            CompareEntries(pair);
        listener_.OnEntriesDone();
        CompareStrings();
        return counts_;
    }

private:
    struct TypePair {
        int32_t a;
        int32_t b;
        std::string name;
        int64_t occurrence;
    };

    // The keys, each made from the file when asked, and counted.
    std::string TypeName(const ContainerSession& side, int32_t type) {
        // Every key rebuilt from a file, including rebuilds inside KeyIds, adds to keysBuilt.
        ++counts_.keysBuilt;
        return side.TypeName(type);
    }
    std::string Label(const ContainerSession& side, NodeRef node) {
        ++counts_.keysBuilt;
        return side.Label(node);
    }
    StringRow Row(const ContainerSession& side, int32_t row) {
        ++counts_.keysBuilt;
        return side.String(row);
    }

    void CompareTypes() {
        OccurrenceMatch match(b_.TypeCount(), [&](int32_t b) { return TypeName(b_, b); });
        OccurrenceCounter aCount([&](int32_t a) { return TypeName(a_, a); });
        for (int32_t a = 0; a < a_.TypeCount(); ++a) {
            std::string name = TypeName(a_, a);
            // A and B number occurrences separately, so a report carries its own side's number,
            // e.g. a second "Mesh" added in B reports 2.
            const int64_t occurrence = aCount.Next(a, name);
            if (std::optional<int32_t> b = match.Next(name))
                pairs_.push_back({a, *b, std::move(name), occurrence});
            else
                Report(TypeChange{Change::Removed, std::move(name), occurrence});
        }
        OccurrenceCounter bCount([&](int32_t b) { return TypeName(b_, b); });
        for (int32_t b = 0; b < b_.TypeCount(); ++b) {
            std::string name = TypeName(b_, b);
            const int64_t occurrence = bCount.Next(b, name);
            // B's types that no A type claimed are reported Added; their entries are never
            // compared.
            if (!match.Matched(b))
                Report(TypeChange{Change::Added, std::move(name), occurrence});
        }
    }

    void CompareEntries(const TypePair& pair) {
        const int32_t bCount = b_.EntryCount(pair.b);
        OccurrenceMatch match(bCount, [&](int32_t child) {
            return Label(b_, NodeRef{pair.b, child});
        });
        for (int32_t child = 0; child < a_.EntryCount(pair.a); ++child) {
            const NodeRef aRef{pair.a, child};
            std::string label = Label(a_, aRef);
            const int64_t aNode = a_.IndexOf(aRef);
            std::optional<int32_t> b = match.Next(label);
            if (!b) {
                Report(EntryChange{Change::Removed, pair.name, pair.occurrence, std::move(label),
                                   aNode, std::nullopt});
                continue;
            }
            const int64_t bNode = b_.IndexOf(NodeRef{pair.b, *b});
            // A paired entry is Changed only when its data bytes differ.
            if (!SameBytes(DataOf(a_, aNode), DataOf(b_, bNode)))
                Report(EntryChange{Change::Changed, pair.name, pair.occurrence, std::move(label),
                                   aNode, bNode});
        }
        for (int32_t child = 0; child < bCount; ++child) {
            if (match.Matched(child))
                continue;
            const NodeRef bRef{pair.b, child};
            Report(EntryChange{Change::Added, pair.name, pair.occurrence, Label(b_, bRef),
                               std::nullopt, b_.IndexOf(bRef)});
        }
    }

    void CompareStrings() {
        // Rows are numbered from 1.
        OccurrenceMatch match(b_.StringCount(), [&](int32_t b) { return Row(b_, b + 1).key; });
        for (int32_t row = 1; row <= a_.StringCount(); ++row) {
            StringRow a = Row(a_, row);
            std::optional<int32_t> b = match.Next(a.key);
            if (!b) {
                Report(StringChange{Change::Removed, std::move(a.key), std::move(a.value),
                                    std::nullopt});
                continue;
            }
            StringRow other = Row(b_, *b + 1);
            // Keys already agree, so only the values decide Changed; both values are reported.
            if (other.value != a.value)
                Report(StringChange{Change::Changed, std::move(a.key), std::move(a.value),
                                    std::move(other.value)});
        }
        for (int32_t b = 0; b < b_.StringCount(); ++b) {
            if (match.Matched(b))
                continue;
            StringRow row = Row(b_, b + 1);
            Report(StringChange{Change::Added, std::move(row.key), std::nullopt,
                                std::move(row.value)});
        }
    }

    void Report(const TypeChange& change) {
        ++counts_.changes;
        listener_.OnType(change);
    }
    void Report(const EntryChange& change) {
        ++counts_.changes;
        listener_.OnEntry(change);
    }
    void Report(const StringChange& change) {
        ++counts_.changes;
        listener_.OnString(change);
    }

    const ContainerSession& a_;
    const ContainerSession& b_;
    DiffListener& listener_;
    std::vector<TypePair> pairs_;
    DiffCounts counts_;
};

} // namespace

DiffCounts CompareContainers(const ContainerSession& a, const ContainerSession& b,
                             DiffListener& listener) {
    // A fresh Comparison per call, so no pairs or counts carry over.
    return Comparison(a, b, listener).Run();
}

} // namespace brindle::cli
