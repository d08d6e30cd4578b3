// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#pragma once

#include <stdexcept>
#include <string_view>

#include "conversion/file_path.h"

namespace eleves {

// The one failure that the conversion raises. Its message is fixed French text;
// where it names a file, the name stands exactly as the failing operation got it.
class Failure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// "Impossible d'ouvrir le fichier <name>": an export that cannot be read.
Failure cannotOpenFailure(const FilePath& fileName);
// "Le texte dépasse la capacité du mémo": an export too large for the line list.
Failure textTooLargeFailure();
// "Impossible de créer le fichier <name>": a student file that cannot be written to.
Failure cannotCreateFailure(const FilePath& fileName);
// "Erreur d'écriture dans le flux": the bytes did not all reach the student file.
Failure writeFailure();
// "Mémoire insuffisante": memory ran out, whatever the size of the text.
Failure outOfMemoryFailure();
// Its text, for where even a Failure cannot be made any more.
inline constexpr std::string_view kOutOfMemoryText = "Mémoire insuffisante";

}  // namespace eleves
