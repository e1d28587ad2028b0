#pragma once
// What changed between two opened containers.
//
// Type records are matched by name and occurrence: the k-th record named X
// in A with the k-th one named X in B. Within matched types, entries are
// matched by label and occurrence the same way, and a matched entry has
// changed when its data bytes differ. String-table rows are matched by key.
// A type only in A or only in B is reported once, without its entries.
//
// Changes are reported in three runs: types, then entries, then strings.
// Within each run, what A holds comes first in A's order (removed or
// changed), then what only B holds in B's order (added). The time taken
// grows with the sizes of the two trees and the data compared, whatever the
// names (no file can make its keys share a bucket), and the data are
// compared where they lie.

#include "session/container_session.h"

#include <cstdint>
#include <optional>
#include <string>

namespace brindle::cli {

enum class Change { Added, Removed, Changed };

// Container texts are Windows-1252, as the windows hold them.
struct TypeChange {
    Change change;
    std::string name;
    int64_t occurrence; // from 1
};

struct EntryChange {
    Change change;
    std::string typeName;
    int64_t typeOccurrence; // from 1
    std::string label;
    std::optional<int64_t> aNode; // absolute indexes in the two trees
    std::optional<int64_t> bNode;
};

struct StringChange {
    Change change;
    std::string key;
    std::optional<std::string> aValue;
    std::optional<std::string> bValue;
};

class DiffListener {
public:
    virtual ~DiffListener() = default;
    virtual void OnType(const TypeChange& change) = 0;
    // Once each, when every type change and every entry change has been
    // reported (whether there were any or not).
    virtual void OnTypesDone() {}
    virtual void OnEntry(const EntryChange& change) = 0;
    virtual void OnEntriesDone() {}
    virtual void OnString(const StringChange& change) = 0;
};

struct DiffCounts {
    int64_t changes = 0;
    // Type names, labels and string rows made from the two files to match
    // them: at most a few per node and row, however the names are chosen.
    int64_t keysBuilt = 0;
};

// Reports every change; returns how many there were and what finding them
// took.
DiffCounts CompareContainers(const ContainerSession& a, const ContainerSession& b,
                             DiffListener& listener);

} // namespace brindle::cli
