#pragma once

#include <QString>

// The address of our help page: help/index.html next to the executable (the
// build tree), else share/marlune/help/index.html beside its bin/ (an
// installed copy). The installed place when neither exists.
QString helpPageAddress();

// What the links show instead of the address.
inline const QString helpLinkLabel = QStringLiteral("Help and about");
