// The window's wording of the texts of the Qt-free core.
//
// The core writes its messages, file errors and export words in one language
// without Qt; those texts are the keys of a table whose English wording sits
// in the translation context "Core", so the translation files translate them
// like every text of the window. A message made of parts (a file name, a
// number, a reason) is matched against a pattern whose %1, %2 ... stand for
// the parts; a part that is a reason or a field name is looked up in turn,
// names and numbers are kept as they are. A text the table does not know
// comes back unchanged.
#pragma once
#include <string>

#include <QString>

QString CoreText(const std::string& utf8);

// True when the table knows the text (as a whole or by a pattern whose
// translatable parts are known too).
bool CoreTextKnown(const std::string& utf8);
