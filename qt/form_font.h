#pragma once

#include <QFont>
#include <QStringList>

namespace brindle::qt {

// The faces the window's font is looked for in, best first.
QStringList FormFontFamilies();

// The window's font: 11 pixels high, giving the text view 13-pixel lines at
// 96 dpi. The classic bitmap face is preferred where it exists; elsewhere
// the first installed of a few faces of about its width.
QFont FormFont();

} // namespace brindle::qt
