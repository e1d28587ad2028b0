/*
 * Holds each file dialog's current name, whether it came from a dialog, and a queue of answers
 * given in advance; Execute logs every showing and takes a queued answer before calling ask.
 */
#include "window/dialog_answers.h"

namespace brindle {

void DialogAnswers::AnswerNext(std::optional<std::string> path) {
    queued_.push_back(std::move(path));
}

void DialogAnswers::Propose(FileDialog dialog, std::string_view name) {
    names_[Slot(dialog)] = name;
    // A name set by a command is never counted as native until a dialog returns one.
    native_[Slot(dialog)] = false;
}

bool DialogAnswers::Execute(FileDialog dialog, const Ask& ask) {
    // Logged with the name proposed before this showing, before any answer replaces it.
    shown_.push_back(ShownDialog{dialog, names_[Slot(dialog)]});
    std::optional<std::string> chosen;
    if (!queued_.empty()) {
        chosen = std::move(queued_.front());
        queued_.pop_front();
    } else if (ask) {
        chosen = ask();
    }
    // On a cancel the name and its native flag keep their earlier values.
    if (!chosen)
        return false;
    names_[Slot(dialog)] = std::move(*chosen);
    native_[Slot(dialog)] = true;
    return true;
}

} // namespace brindle
