/*
 * Installs a handler that holds every Qt message in a list while the guard lives. A fatal message
 * is the exception: it prints the viewer's cannot-open-display line and ends with status 1.
 * Release restores the earlier handler and replays the held messages in order through
 * qt_message_output, then empties the list. The destructor calls Release, and released_ makes any
 * later call do nothing.
 */
#include "qt/qt_start_guard.h"

#include "qt/display_probe.h"

#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace brindle::qt {
namespace {

struct HeldMessage {
    QtMsgType type;
    std::string category;
    QString text;
};

QtMessageHandler previousHandler = nullptr;
std::vector<HeldMessage> heldMessages;

// Qt's messages about its platform plugins, one after the other: why none
// of them started.
std::string PlatformReason(const QString& fatalText) {
    // Joins the held qt.qpa messages with "; ", each trimmed and stripped of trailing full stops.
    // If there are none, the fatal text's first line stands in.
    std::string reason;
    for (const HeldMessage& message : heldMessages) {
        if (!message.category.starts_with("qt.qpa"))
            continue;
        QString text = message.text.trimmed();
        while (text.endsWith(QLatin1Char('.')))
            text.chop(1);
        reason += (reason.empty() ? "" : "; ") + text.toStdString();
    }
    if (reason.empty())
        reason = fatalText.section(QLatin1Char('\n'), 0, 0).trimmed().toStdString();
    return reason;
}

void HoldMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) {
        std::fputs(CannotOpenDisplayLine(PlatformReason(text)).c_str(), stderr);
        std::fflush(stderr);
        // _Exit does not return, so the handler's caller never gets past this point.
        std::_Exit(1);
    }
    heldMessages.push_back({type, context.category ? context.category : "", text});
}

} // namespace

QtStartGuard::QtStartGuard() {
    heldMessages.clear();
    previousHandler = qInstallMessageHandler(HoldMessage);
}

QtStartGuard::~QtStartGuard() {
    Release();
}

void QtStartGuard::Release() {
    if (released_)
        return;
    released_ = true;
    qInstallMessageHandler(previousHandler);
    for (const HeldMessage& message : heldMessages) {
        const QMessageLogContext context(nullptr, 0, nullptr, message.category.c_str());
        qt_message_output(message.type, context, message.text);
    }
    heldMessages.clear();
}

} // namespace brindle::qt
