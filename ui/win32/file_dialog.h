// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#pragma once

#include <windows.h>

#include <string>

#include "conversion/file_path.h"
#include "ui/dialog_settings.h"

namespace eleves {

// A common file dialog for one purpose: proposes the file confirmed in it last,
// takes a typed name of a file that does not exist, replaces without asking,
// and opens centred across the owner's monitor, a third down.
class FileDialog {
public:
    enum class Purpose { Open, Save };

    FileDialog(Purpose purpose, const DialogSettings& settings);

    // Shows the dialog over `owner` until the user confirms or cancels. True when
    // a file was confirmed: FileName is then its full path. A cancel, or a
    // dialog that the system cannot show, leaves FileName as it was. Throws
    // cannotOpenFailure (Open) or cannotCreateFailure (Save) with the confirmed
    // path when it is longer than any the dialog can give.
    bool execute(HWND owner);
    eleves::FilePath fileName() const { return eleves::FilePath(FileName); }

    // The name proposed at the next show.
    std::wstring FileName;

private:
    Purpose purpose_;
    // As the dialog takes it: description and pattern, each ended by a NUL.
    std::wstring filter_;
    std::wstring defaultExtension_;
};

}  // namespace eleves
