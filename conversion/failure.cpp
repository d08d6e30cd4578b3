// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#include "conversion/failure.h"

#include <string>

namespace eleves {

namespace {

constexpr std::string_view kCannotOpen = "Impossible d'ouvrir le fichier %s";
constexpr std::string_view kTextTooLarge = "Le texte dépasse la capacité du mémo";
constexpr std::string_view kCannotCreate = "Impossible de créer le fichier %s";
constexpr std::string_view kWriteError = "Erreur d'écriture dans le flux";

// The name is spliced in, never used as a format: it may hold "%" itself.
std::string withFileName(std::string_view message, std::string_view fileName)
{
    // Both messages passed here hold "%s"; without it, npos + 2 would wrap round to 1 and the
    // message would be repeated from its second byte.
    const auto placeholder = message.find("%s");
    std::string text;
    // Two bytes more than the result takes, since "%s" drops out, so the appends need no further
    // allocation.
    text.reserve(message.size() + fileName.size());
    text.append(message.substr(0, placeholder));
    text.append(fileName);
    text.append(message.substr(placeholder + 2));
    return text;
}

}  // namespace

// Only makes the Failure: nothing is raised until the caller throws it.
Failure cannotOpenFailure(const FilePath& fileName)
{
    return Failure(withFileName(kCannotOpen, nameInMessages(fileName)));
}

Failure textTooLargeFailure()
{
    return Failure(std::string(kTextTooLarge));
}

Failure cannotCreateFailure(const FilePath& fileName)
{
    return Failure(withFileName(kCannotCreate, nameInMessages(fileName)));
}

Failure writeFailure()
{
    return Failure(std::string(kWriteError));
}

Failure outOfMemoryFailure()
{
    // Copying the text may itself need memory and throw std::bad_alloc, so the constant in the
    // header can also be used without this call.
    return Failure(std::string(kOutOfMemoryText));
}

}  // namespace eleves
