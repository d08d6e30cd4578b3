#include "ui/win32/file_dialog.h"

#include <commdlg.h>

#include <array>

#include "ui/dialog_placement.h"
#include "ui/win32/wide_text.h"

namespace eleves {

namespace {

// The longest name the dialog gives: the system's path limit, 259 characters.
constexpr std::size_t kNameSize = MAX_PATH;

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

// Moves the dialog once the system has laid it out. The hook's own dialog is a
// child of the real one.
UINT_PTR CALLBACK placeWhenLaidOut(HWND hookDialog, UINT message, WPARAM, LPARAM lParam)
{
    if (message == WM_NOTIFY) {
        const auto* notice = reinterpret_cast<const OFNOTIFYW*>(lParam);
        if (notice->hdr.code == CDN_INITDONE)
            placeOnOwnersMonitor(GetParent(hookDialog), notice->lpOFN->hwndOwner);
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
    std::array<wchar_t, kNameSize> name{};
    FileName.copy(name.data(), name.size() - 1);
    OPENFILENAMEW request{};
    request.lStructSize = sizeof request;
    request.hwndOwner = owner;
    request.lpstrFilter = filter_.empty() ? nullptr : filter_.c_str();
    request.lpstrFile = name.data();
    request.nMaxFile = static_cast<DWORD>(name.size());
    request.lpstrDefExt = defaultExtension_.empty() ? nullptr : defaultExtension_.c_str();
    request.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_ENABLESIZING | OFN_ENABLEHOOK | OFN_NOCHANGEDIR;
    request.lpfnHook = placeWhenLaidOut;
    // False on a cancel, and when the system could not show the dialog: both end
    // the command with no change.
    const BOOL confirmed = purpose_ == Purpose::Open ? GetOpenFileNameW(&request) : GetSaveFileNameW(&request);
    if (!confirmed)
        return false;
    FileName = name.data();
    return true;
}

}  // namespace eleves
