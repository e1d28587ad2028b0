#pragma once
// What the three file dialogs keep between showings, for every window: the
// file name each one proposes or last returned, and answers given in advance
// (by the command line, by tests) that stand in for the user.

#include "window/window_ops.h"

#include <array>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace brindle {

class DialogAnswers {
public:
    // The next dialog shown (of any kind) confirms this path, or is
    // cancelled for nullopt.
    void AnswerNext(std::optional<std::string> path);
    // Drops the answers no dialog has taken, so none is left for a later one.
    void DropUnused() { queued_.clear(); }

    // A name proposed by a command: Windows-1252, like the labels it is
    // made from.
    void Propose(FileDialog dialog, std::string_view name);
    const std::string& FileName(FileDialog dialog) const { return names_[Slot(dialog)]; }
    // Whether FileName came back from a dialog (a native path) rather than
    // from a command.
    bool FileNameIsNative(FileDialog dialog) const { return native_[Slot(dialog)]; }

    // Shows the dialog: a queued answer when there is one, else ask() (which
    // returns the path the user chose, or nullopt for a cancel). True when a
    // path was confirmed; FileName then holds it.
    using Ask = std::function<std::optional<std::string>()>;
    bool Execute(FileDialog dialog, const Ask& ask);

    struct ShownDialog {
        FileDialog dialog;
        std::string proposedName;
    };
    const std::vector<ShownDialog>& Shown() const { return shown_; }

private:
    static size_t Slot(FileDialog dialog) { return static_cast<size_t>(dialog); }

    std::array<std::string, 3> names_;
    std::array<bool, 3> native_{};
    std::deque<std::optional<std::string>> queued_;
    std::vector<ShownDialog> shown_;
};

} // namespace brindle
