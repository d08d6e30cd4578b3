// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#include "ui/win32/file_dialog.h"

#include <commdlg.h>

#include <vector>

#include "conversion/failure.h"
#include "ui/dialog_placement.h"
#include "ui/win32/wide_text.h"

namespace eleves {

namespace {

// The longest name the dialog gives: the system's limit for a path once long
// paths are allowed, as the manifest says they are for this program.
constexpr std::size_t kNameSize = 32768;

void placeOnOwnersMonitor(HWND dialog, HWND owner)
{
    RECT bounds;
    GetWindowRect(dialog, &bounds);
    MONITORINFO monitorInfo{};
    monitorInfo.cbSize = sizeof monitorInfo;
    GetMonitorInfoW(MonitorFromWindow(owner ? owner : dialog, MONITOR_DEFAULTTONEAREST), &monitorInfo);
    const RECT& monitor = monitorInfo.rcMonitor;
    const ScreenPoint place = dialogPlace({monitor.left, monitor.top, monitor.right - monitor.left,
                                           monitor.bottom - monitor.top},
                                          bounds.right - bounds.left, bounds.bottom - bounds.top);
    SetWindowPos(dialog, nullptr, place.left, place.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// The full path confirmed in the dialog, however long.
std::wstring confirmedPath(HWND dialog)
{
    const LRESULT size = CommDlg_OpenSave_GetFilePathW(dialog, nullptr, 0);
    if (size <= 0)
        return {};
    std::wstring path(static_cast<std::size_t>(size), L'\0');
    CommDlg_OpenSave_GetFilePathW(dialog, path.data(), static_cast<int>(size));
    path.resize(path.find(L'\0'));
    return path;
}

// Moves the dialog once the system has laid it out, and keeps the path that is
// confirmed in it (in the string that lCustData points to), for when the name
// buffer turns out too small for it. The hook's own dialog is a child of the
// real one.
UINT_PTR CALLBACK placeAndKeepThePath(HWND hookDialog, UINT message, WPARAM, LPARAM lParam)
{
    if (message == WM_NOTIFY) {
        const auto* notice = reinterpret_cast<const OFNOTIFYW*>(lParam);
        if (notice->hdr.code == CDN_INITDONE)
            placeOnOwnersMonitor(GetParent(hookDialog), notice->lpOFN->hwndOwner);
        else if (notice->hdr.code == CDN_FILEOK)
            *reinterpret_cast<std::wstring*>(notice->lpOFN->lCustData) = confirmedPath(GetParent(hookDialog));
    }
    return 0;
}

std::wstring filterOf(const DialogSettings& settings)
{
    if (settings.typePattern.empty())
        return {};
    std::wstring filter = wideText(settings.typeDescription);
    filter.push_back(L'\0');
    filter += wideText(settings.typePattern);
    filter.push_back(L'\0');
    return filter;
}

}  // namespace

FileDialog::FileDialog(Purpose purpose, const DialogSettings& settings)
    : FileName(wideText(settings.firstFileName)),
      purpose_(purpose),
      filter_(filterOf(settings)),
      defaultExtension_(wideText(settings.defaultExtension))
{
}

bool FileDialog::execute(HWND owner)
{
    std::vector<wchar_t> name(kNameSize);
    FileName.copy(name.data(), name.size() - 1);
    std::wstring confirmed;
    OPENFILENAMEW request{};
    request.lStructSize = sizeof request;
    request.hwndOwner = owner;
    request.lpstrFilter = filter_.empty() ? nullptr : filter_.c_str();
    request.lpstrFile = name.data();
    request.nMaxFile = static_cast<DWORD>(name.size());
    request.lpstrDefExt = defaultExtension_.empty() ? nullptr : defaultExtension_.c_str();
    request.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_ENABLESIZING | OFN_ENABLEHOOK | OFN_NOCHANGEDIR;
    request.lpfnHook = placeAndKeepThePath;
    request.lCustData = reinterpret_cast<LPARAM>(&confirmed);
    if (purpose_ == Purpose::Open ? GetOpenFileNameW(&request) : GetSaveFileNameW(&request)) {
        FileName = name.data();
        return true;
    }
    // A name confirmed but longer than the buffer is said, as a file that cannot
    // be had; a cancel, and a dialog that the system could not show, end the
    // command with no change.
    if (CommDlgExtendedError() == FNERR_BUFFERTOOSMALL)
        throw purpose_ == Purpose::Open ? cannotOpenFailure(eleves::FilePath(confirmed))
                                        : cannotCreateFailure(eleves::FilePath(confirmed));
    return false;
}

}  // namespace eleves
