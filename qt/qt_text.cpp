#include "qt/qt_text.h"

#include "base/text_encoding.h"

#include <QFile>

namespace brindle::qt {

QString FromCp1252(std::string_view text) {
    QString result(static_cast<qsizetype>(text.size()), Qt::Uninitialized);
    QChar* out = result.data();
    for (char byte : text)
        *out++ = QChar(static_cast<char16_t>(Cp1252ToCodePoint(static_cast<unsigned char>(byte))));
    return result;
}

// Paths are UTF-8 inside Brindle on every system. Elsewhere than Windows
// that is also how the file system names files (QFile's own encoding keeps
// the bytes of a name that is not UTF-8); on Windows QFile's 8-bit encoding
// is the ANSI code page, which cannot hold every name.
QString FromNative(std::string_view text) {
    const QByteArray bytes(text.data(), static_cast<qsizetype>(text.size()));
#ifdef Q_OS_WIN
    return QString::fromUtf8(bytes);
#else
    return QFile::decodeName(bytes);
#endif
}

std::string ToNativePath(const QString& path) {
#ifdef Q_OS_WIN
    const QByteArray bytes = path.toUtf8();
#else
    const QByteArray bytes = QFile::encodeName(path);
#endif
    return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
}

} // namespace brindle::qt
