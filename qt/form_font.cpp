#include "qt/form_font.h"

#include <QStringList>

namespace brindle::qt {

QStringList FormFontFamilies() {
    // Tahoma is the closest relative of the bitmap face. Arial and its
    // metric twin Liberation Sans come next: as narrow, so eight bold hex
    // bytes still fit on a text view line beside its scroll bar. DejaVu
    // Sans, last, is wider.
    return {"MS Sans Serif", "Microsoft Sans Serif", "Tahoma",
            "Arial",         "Liberation Sans",      "DejaVu Sans"};
}

QFont FormFont() {
    QFont font;
    font.setFamilies(FormFontFamilies());
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(11);
    return font;
}

} // namespace brindle::qt
