#pragma once
// The text view's text after an open: the detail line of every detail entry
// walked so far, each followed by CR LF. Only each entry's tag is kept; the
// lines are made again from the container when they are shown or printed.

#include "base/text_source.h"
#include "xom/container_labels.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace brindle {

// Collects the detail entries during a walk and hands out texts that show
// the ones collected so far.
class DetailLinesBuilder {
public:
    explicit DetailLinesBuilder(std::shared_ptr<const ContainerLabels> labels);

    // An entry of type, tag at tag, whose detail line (already made) is line.
    void Append(uint32_t type, int64_t tag, std::string_view line);
    size_t Count() const;
    // The text of every entry appended so far.
    std::shared_ptr<const TextSource> Text() const;

    struct Store; // shared with the texts handed out; defined where they are

private:
    std::shared_ptr<Store> store_;
};

} // namespace brindle
