// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#include "ui/win32/Unit1.h"

#include <oleacc.h>
#include <uxtheme.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/designed_form.h"
#include "tests/support/export_texts.h"
#include "tests/support/temp_dir.h"
#include "ui/load_and_convert.h"
#include "tests/ui/win32/window_driver.h"
#include "ui/win32/application.h"
#include "ui/win32/program_title.h"
#include "ui/win32/wide_text.h"

namespace eleves {
namespace {

// A pupil's row and a teacher's row, the latter with an empty field before its identifier. The
// text is plain ASCII, so the tests can foresee the encoding of the view.
constexpr std::string_view kExport =
    "a;b;c;Eleve;LAMBERT;Alice;x;2010-05-01;y;z;3A;ID1;\r\n"
    "a;b;c;Enseignant;MARTIN;Paul;x;1980-01-01;y;z;;ID2;\r\n";
// Differs from kExport, so that a second load can be told from rows left by the first.
constexpr std::string_view kOtherExport = "a;b;c;Eleve;ROY;Ana;x;2011-02-03;y;z;4B;ID3;\r\n";

// A path as a user types it in a file dialog, and as the dialog gives it back.
std::wstring wide(const std::string& utf8Path)
{
    // The test directory's paths may hold forward slashes, while the dialogs give back
    // backslashes; the texts compared with theirs need the same form.
    std::wstring path = wideFromUtf8(utf8Path);
    std::replace(path.begin(), path.end(), L'/', L'\\');
    return path;
}

// The control's rectangle in its parent's client coordinates, which is how the layout is stated.
// The count of 2 makes MapWindowPoints convert the RECT as its two corner points.
RECT clientPlaceOf(HWND control)
{
    RECT place;
    GetWindowRect(control, &place);
    MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&place), 2);
    return place;
}

// True only if every bit of `style` is set, so a combined style such as WS_OVERLAPPEDWINDOW is
// checked whole.
bool hasStyle(HWND window, LONG_PTR style)
{
    return (GetWindowLongPtrW(window, GWL_STYLE) & style) == style;
}

// Gives each test a shown and active form, and the means to answer the modal dialogs that its
// buttons open. The tests reach the controls through the form's own members and window handles, in
// the same process.
class Win32Window : public testing::Test {
protected:
    Win32Window()
    {
        ShowWindow(form.handle(), SW_SHOWNORMAL);
        SetForegroundWindow(form.handle());
        // Active once the X server has given it the focus, which takes its time.
        waitUntil("the form to be active", [this] { return GetActiveWindow() == form.handle(); });
        // Showing and activating the form leaves messages behind; they are handled here so that a
        // test starts from a settled window.
        handleWaitingMessages();
    }

    // Clicks `button`, answering the dialogs that it opens in turn; gives what
    // they looked like.
    std::vector<SeenDialog> click(const SpeedButton& button, std::vector<std::function<void(HWND)>> answers)
    {
        // The answers must be in place before the click, because the dialogs are opened and
        // answered during it, in the order of the list.
        const DialogAnswers answering(form.handle(), std::move(answers));
        clickButton(button.handle());
        return answering.seen();
    }

    // The load command on `path`, and what its file dialog looked like.
    SeenDialog load(const std::string& path) { return confirmed(form.SpeedButton1, path); }
    SeenDialog save(const std::string& path) { return confirmed(form.SpeedButton2, path); }

    SeenDialog confirmed(const SpeedButton& button, const std::string& path)
    {
        const auto seen = click(button, {confirmWith(wide(path))});
        EXPECT_EQ(seen.size(), 1u);
        // EXPECT_EQ does not stop the method, so the case of no dialog is handled here instead of
        // reading past an empty vector.
        return seen.empty() ? SeenDialog() : seen[0];
    }

    // The order of these members matters: the form is built with the application's window handle,
    // and as members are destroyed in reverse, it goes before the application does.
    Application application;
    TForm1 form{application.handle()};
    test::TempDir dir;
};

TEST_F(Win32Window, startsAsDesigned)
{
    using namespace test;
    EXPECT_EQ(windowText(form.handle()), wideText(kDesignedCaption));
    RECT bounds;
    GetWindowRect(form.handle(), &bounds);
    EXPECT_EQ(bounds.left, kDesignedBounds.left);
    EXPECT_EQ(bounds.top, kDesignedBounds.top);
    EXPECT_EQ(bounds.right - bounds.left, kDesignedBounds.width);
    EXPECT_EQ(bounds.bottom - bounds.top, kDesignedBounds.height);
    EXPECT_TRUE(hasStyle(form.handle(), WS_OVERLAPPEDWINDOW));
    // A window class may name a system colour in place of a brush, as the colour's index plus one.
    EXPECT_EQ(GetClassLongPtrW(form.handle(), GCLP_HBRBACKGROUND), COLOR_BTNFACE + 1);
    EXPECT_TRUE(IsWindowEnabled(form.SpeedButton1.handle()));
    // There is nothing to save until a load has run, so the save button starts disabled.
    EXPECT_FALSE(IsWindowEnabled(form.SpeedButton2.handle()));
    EXPECT_EQ(windowText(form.SpeedButton1.handle()), wideText(kDesignedLoadCaption));
    EXPECT_EQ(windowText(form.SpeedButton2.handle()), wideText(kDesignedSaveCaption));
    EXPECT_EQ(GetFocus(), form.Memo2.handle());
    EXPECT_EQ(form.Memo2.bytes(), "");
}

TEST_F(Win32Window, placesItsControlsAsDesignedInItsFont)
{
    struct Place {
        HWND control;
        test::DesignedRect designed;
    };
    for (const Place& place : {Place{form.SpeedButton1.handle(), test::kDesignedLoadButton},
                               Place{form.SpeedButton2.handle(), test::kDesignedSaveButton},
                               Place{form.Memo2.handle(), test::kDesignedRowsArea}}) {
        const RECT actual = clientPlaceOf(place.control);
        // The designed rectangle has a width and a height, whereas a RECT has right and bottom
        // edges, so these are added up before the comparison.
        const RECT designed{place.designed.left, place.designed.top, place.designed.left + place.designed.width,
                            place.designed.top + place.designed.height};
        EXPECT_TRUE(EqualRect(&actual, &designed)) << actual.left << "," << actual.top << " " << actual.right << ","
                                                   << actual.bottom;
    }
    LOGFONTW font{};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(form.Memo2.handle(), WM_GETFONT, 0, 0)), sizeof font, &font);
    EXPECT_EQ(std::wstring(font.lfFaceName), wideText(test::kDesignedFont));
    // A negative height is that of the characters without internal leading: 8 points at 96 pixels
    // an inch are 8 * 96 / 72 = 10.67, rounded to 11.
    EXPECT_EQ(font.lfHeight, -11);
    EXPECT_EQ(font.lfWeight, FW_NORMAL);
}

// The designed layout is for 96 pixels per inch; at another density it and its
// font are scaled. The test command also runs this case at 144.
TEST_F(Win32Window, scalesItsLayoutAndFontWithThePixelDensity)
{
    // The screen's device context is asked for its density, and must be released once read.
    const HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    // The variable makes sure that a run meant for another density really has it; without it the
    // test accepts the density it finds.
    if (const char* expected = std::getenv("ELEVES_EXPECTED_DPI")) {
        ASSERT_EQ(dpi, std::atoi(expected));
    }
    // MulDiv rounds to the nearest pixel, and the form must round alike: at 144 the memo's 681
    // pixels become 1021.5, hence 1022.
    const auto scaled = [dpi](int pixels) { return MulDiv(pixels, dpi, 96); };
    RECT bounds;
    GetWindowRect(form.handle(), &bounds);
    EXPECT_EQ(bounds.right - bounds.left, scaled(808));
    EXPECT_EQ(bounds.bottom - bounds.top, scaled(470));
    const RECT memo = clientPlaceOf(form.Memo2.handle());
    EXPECT_EQ(memo.left, scaled(56));
    EXPECT_EQ(memo.top, scaled(136));
    EXPECT_EQ(memo.right - memo.left, scaled(681));
    EXPECT_EQ(memo.bottom - memo.top, scaled(257));
    const RECT button = clientPlaceOf(form.SpeedButton2.handle());
    EXPECT_EQ(button.left, scaled(392));
    EXPECT_EQ(button.right - button.left, scaled(169));
    LOGFONTW font{};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(form.Memo2.handle(), WM_GETFONT, 0, 0)), sizeof font, &font);
    // The font is scaled from its 8 points and not from its 11 pixels: at 144 this gives 16, where
    // scaling the pixels would give 17.
    EXPECT_EQ(font.lfHeight, -MulDiv(8, dpi, 72));
}

// At 222, 205 and 808 x 470 at 96 pixels an inch; scaled, within the work area
// of its monitor. The test's runner sets the density and the screen, and the
// bounds that they must give (ELEVES_EXPECTED_BOUNDS, "left,top,width,height").
TEST_F(Win32Window, opensWithinTheWorkAreaOfItsMonitor)
{
    RECT bounds;
    GetWindowRect(form.handle(), &bounds);
    // Compared as one string, so that a failure shows all four numbers together.
    const std::string opened = std::to_string(bounds.left) + "," + std::to_string(bounds.top) + "," +
                               std::to_string(bounds.right - bounds.left) + "," +
                               std::to_string(bounds.bottom - bounds.top);
    const char* expected = std::getenv("ELEVES_EXPECTED_BOUNDS");
    // The fallback is right only at 96 pixels an inch, on a screen whose work area has room for
    // the window there.
    EXPECT_EQ(opened, expected ? expected : "222,205,808,470");
}

TEST_F(Win32Window, hasMemoAndButtonsOfTheRightKinds)
{
    const HWND memo = form.Memo2.handle();
    EXPECT_TRUE(hasStyle(memo, ES_MULTILINE | ES_AUTOHSCROLL | ES_AUTOVSCROLL | WS_TABSTOP));
    // None of these bits may be set, so one nonzero bit in the mask is enough to fail.
    EXPECT_FALSE(GetWindowLongPtrW(memo, GWL_STYLE) & (WS_HSCROLL | WS_VSCROLL | ES_WANTRETURN));
    EXPECT_TRUE(GetWindowLongPtrW(memo, GWL_EXSTYLE) & WS_EX_CLIENTEDGE);
    // The limit comes back as a signed message result; it is made unsigned so that a very large
    // limit does not compare as negative.
    EXPECT_GE(static_cast<unsigned long long>(SendMessageW(memo, EM_GETLIMITTEXT, 0, 0)), 0x7FFFFFFEull);
    for (const HWND button : {form.SpeedButton1.handle(), form.SpeedButton2.handle()})
        EXPECT_FALSE(GetWindowLongPtrW(button, GWL_STYLE) & WS_TABSTOP);
}

TEST_F(Win32Window, isOwnedByTheApplicationsWindowWhichHoldsTheTaskbarEntry)
{
    // An owned window gets no taskbar button of its own unless it has WS_EX_APPWINDOW, so the
    // owner stands for the program there. The owner in turn must have no owner and must not be a
    // tool window, or the entry would vanish.
    EXPECT_EQ(GetWindow(form.handle(), GW_OWNER), application.handle());
    EXPECT_FALSE(GetWindowLongPtrW(form.handle(), GWL_EXSTYLE) & WS_EX_APPWINDOW);
    EXPECT_EQ(GetWindow(application.handle(), GW_OWNER), nullptr);
    EXPECT_FALSE(GetWindowLongPtrW(application.handle(), GWL_EXSTYLE) & WS_EX_TOOLWINDOW);
    EXPECT_EQ(windowText(application.handle()), programTitle());
    EXPECT_NE(SendMessageW(application.handle(), WM_GETICON, ICON_BIG, 0), 0);
    EXPECT_NE(GetClassLongPtrW(form.handle(), GCLP_HICON), 0u);
    // This program's title, from its own file's name.
    EXPECT_EQ(programTitle(), L"windows_window_tests");
}

TEST_F(Win32Window, loadsConvertsAndSavesThroughTheSystemsDialogs)
{
    const std::string exportPath = dir.write("export.csv", kExport);
    EXPECT_EQ(load(exportPath).text, L"");
    EXPECT_EQ(form.Memo2.bytes(), test::plainConversion(std::string(kExport)));
    EXPECT_TRUE(IsWindowEnabled(form.SpeedButton2.handle()));

    // A name without extension gets ".csv"; an existing file is replaced unasked.
    dir.write("out.csv", std::string(100000, 'x'));
    // The dialog's text is recorded as it opens, before the answer is typed in it, so this is the
    // name proposed and not the one confirmed.
    EXPECT_EQ(save(dir.path("out")).text, L"eleves.csv");
    // The file held 100,000 bytes before, far more than the converted rows; any that survived the
    // save would show as a difference.
    EXPECT_EQ(test::readFileBytes(dir.path("out.csv")), form.Memo2.bytes());

    // Later shows propose the full path confirmed last: its folder, its name.
    const SeenDialog secondSave = save(dir.path("again.csv"));
    // The name proposed is "out.csv", although "out" was typed: the dialog remembers the path with
    // its extension added.
    EXPECT_EQ(secondSave.folder + L"\\" + secondSave.text, wide(dir.path("out.csv")));
    const SeenDialog secondOpen = load(exportPath);
    EXPECT_EQ(secondOpen.folder + L"\\" + secondOpen.text, wide(exportPath));
    EXPECT_EQ(form.OpenDialog1.FileName, wide(exportPath));
}

// A name of 260 characters, one more than the old limit of a path took, saved
// through the real dialog, and loaded. (Past it, Wine's own save dialog fails
// on a name typed in it; Windows takes names up to its limit.)
TEST_F(Win32Window, savesAndLoadsNamesPastTheOldPathLimit)
{
    load(dir.write("export.csv", kExport));
    const std::string folder = dir.path("d");
    ASSERT_TRUE(std::filesystem::create_directories(std::filesystem::path(wide(folder))));
    // Fills the name with as many letters as are missing to 260, once the folder, the slash and
    // ".csv" are counted. Lengths are taken on the wide path, since the old limit counted UTF-16
    // units and not UTF-8 bytes.
    const auto nameOf260 = [&folder](char letter) {
        const std::size_t letters = 260 - wide(folder + "/.csv").size();
        return folder + "/" + std::string(letters, letter) + ".csv";
    };
    const std::string target = nameOf260('f');
    ASSERT_EQ(wide(target).size(), 260u);
    save(target);
    EXPECT_EQ(test::readFileBytes(target), form.Memo2.bytes());

    // Wine's open dialog fails on such a name, typed or proposed: the name goes
    // to the load command's work as the dialog would give it.
    const std::string longExport = nameOf260('x');
    // The directory's `write` takes a name within it, so the directory's own prefix is cut from
    // the full path.
    dir.write(longExport.substr(dir.path("").size()), kOtherExport);
    loadAndConvert(form.Memo1, std::filesystem::path(wide(longExport)),
                   [this](std::string_view rows) { form.Memo2.setBytes(rows); });
    EXPECT_EQ(form.Memo2.bytes(), test::plainConversion(std::string(kOtherExport)));
}

// What MSAA tells of a window of the form, read where it lives: Wine's oleacc
// cannot hand an object of ours to another process.
struct Told {
    std::wstring name;
    long role = 0;
    long state = 0;
    std::wstring action;
};

// Reads name, role, state and default action of the window's client object. If there is no object,
// every field keeps its empty value. With `kept`, the reference passes to the caller, who must
// release it; on failure `*kept` is left as it was, so callers set it to null first.
Told toldOf(HWND window, IAccessible** kept = nullptr)
{
    IAccessible* object = nullptr;
    Told told;
    if (FAILED(AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                                          reinterpret_cast<void**>(&object))))
        return told;
    // Every question carries a child id, and this one means the object itself.
    VARIANT self{};
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR text = nullptr;
    // A COM call may succeed without a text, by returning S_FALSE, so the pointer is tested as
    // well as the result.
    if (SUCCEEDED(object->get_accName(self, &text)) && text)
        told.name = text;
    SysFreeString(text);
    VARIANT value{};
    if (SUCCEEDED(object->get_accRole(self, &value)) && value.vt == VT_I4)
        told.role = value.lVal;
    if (SUCCEEDED(object->get_accState(self, &value)) && value.vt == VT_I4)
        told.state = value.lVal;
    // The string was just freed; if the next call left the pointer alone, the second SysFreeString
    // would free it again.
    text = nullptr;
    if (SUCCEEDED(object->get_accDefaultAction(self, &text)) && text)
        told.action = text;
    SysFreeString(text);
    if (kept)
        *kept = object;
    else
        object->Release();
    return told;
}

TEST_F(Win32Window, showsAssistiveTechnologyPushButtonsAndANamedRowsArea)
{
    const Told load = toldOf(form.SpeedButton1.handle());
    EXPECT_EQ(load.name, L"Charger Fichier csv");
    EXPECT_EQ(load.role, ROLE_SYSTEM_PUSHBUTTON);
    // The save button is disabled before any load and the load button is not, so the two show both
    // values of this state bit.
    EXPECT_EQ(load.state & STATE_SYSTEM_UNAVAILABLE, 0);
    EXPECT_EQ(load.action, L"Appuyer");
    const Told save = toldOf(form.SpeedButton2.handle());
    EXPECT_EQ(save.name, L"Sauver fichier \"élèves\"");
    EXPECT_EQ(save.role, ROLE_SYSTEM_PUSHBUTTON);
    EXPECT_NE(save.state & STATE_SYSTEM_UNAVAILABLE, 0);
    EXPECT_EQ(toldOf(form.Memo2.handle()).name, L"Lignes du fichier élèves");
}

TEST_F(Win32Window, runsTheLoadCommandFromTheButtonsDefaultActionWithoutTakingTheFocus)
{
    const std::string exportPath = dir.write("export.csv", kExport);
    IAccessible* button = nullptr;
    toldOf(form.SpeedButton1.handle(), &button);
    ASSERT_NE(button, nullptr);
    VARIANT self{};
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    {
        // The answers live only inside this block, so the wait for the load belongs in it too: it
        // ends when the save button becomes enabled, which a load brings about.
        const DialogAnswers answering(form.handle(), {confirmWith(wide(exportPath))});
        EXPECT_EQ(button->accDoDefaultAction(self), S_OK);
        waitUntil("the load", [this] { return IsWindowEnabled(form.SpeedButton2.handle()) != FALSE; });
    }
    button->Release();
    EXPECT_EQ(form.Memo2.bytes(), test::plainConversion(std::string(kExport)));
    EXPECT_NE(GetFocus(), form.SpeedButton1.handle());
    EXPECT_EQ(toldOf(form.SpeedButton2.handle()).state & STATE_SYSTEM_UNAVAILABLE, 0);
}

// Every child id a client may send: the object itself, children that it does
// not have, and ids of other types than a number.
std::vector<VARIANT> childIdsToTry()
{
    std::vector<VARIANT> ids;
    for (const long id : {long{CHILDID_SELF}, 1L, 2L, -1L, 999L}) {
        VARIANT child{};
        child.vt = VT_I4;
        child.lVal = id;
        ids.push_back(child);
    }
    // Zeroed, its type is VT_EMPTY: an id of no type at all.
    VARIANT empty{};
    ids.push_back(empty);
    VARIANT text{};
    text.vt = VT_BSTR;
    // As a number this text would be 0, which is CHILDID_SELF; code that converted it, or did not
    // look at the type, would take it for the object itself.
    text.bstrVal = SysAllocString(L"0");
    ids.push_back(text);
    return ids;
}

// Type and number both count: the lVal of an empty VARIANT is also 0, without meaning the object.
bool isSelf(const VARIANT& child)
{
    return child.vt == VT_I4 && child.lVal == CHILDID_SELF;
}

// What one IAccessible call gives for one child id, every out place given.
struct Answer {
    HRESULT result;
    bool gaveSomething;
};

void letGo(VARIANT& value)
{
    VariantClear(&value);
}

// Asks `object` every question of IAccessible about `child`, once with every
// place for an answer and once with none: no call may fail to return, and a
// child that does not exist is never described.
void askEverything(IAccessible* object, const VARIANT& child, const std::wstring& what)
{
    const bool self = isSelf(child);
    const std::wstring about = what + L", child type " + std::to_wstring(child.vt) + L" id " +
                               std::to_wstring(child.vt == VT_I4 ? child.lVal : 0);
    // Judges one answer. For a child that does not exist, the call must fail or hand nothing over;
    // a success without a value is accepted. For the object itself nothing is checked here.
    const auto told = [&](const wchar_t* call, HRESULT result, bool gave) {
        if (!self) {
            EXPECT_TRUE(FAILED(result) || !gave) << std::string(about.begin(), about.end()) << ": "
                                                 << std::string(call, call + wcslen(call)) << " described a child it does not have";
        }
    };
    using Getter = HRESULT (STDMETHODCALLTYPE IAccessible::*)(VARIANT, BSTR*);
    // These six getters share one signature, so one loop can call them all through pointers to
    // members.
    const std::pair<const wchar_t*, Getter> texts[] = {
        {L"name", &IAccessible::get_accName},           {L"value", &IAccessible::get_accValue},
        {L"description", &IAccessible::get_accDescription}, {L"help", &IAccessible::get_accHelp},
        {L"shortcut", &IAccessible::get_accKeyboardShortcut}, {L"action", &IAccessible::get_accDefaultAction},
    };
    for (const auto& [call, getter] : texts) {
        BSTR text = nullptr;
        const HRESULT result = (object->*getter)(child, &text);
        told(call, result, text != nullptr);
        SysFreeString(text);
        // Without a place for the answer the call must report a failure, for the object itself as
        // for any other id.
        EXPECT_TRUE(FAILED((object->*getter)(child, nullptr))) << std::string(call, call + wcslen(call)) << " into nothing";
    }
    for (auto getter : {&IAccessible::get_accRole, &IAccessible::get_accState}) {
        VARIANT value{};
        const HRESULT result = (object->*getter)(child, &value);
        told(L"role or state", result, value.vt != VT_EMPTY);
        if (self) {
            EXPECT_EQ(result, S_OK);
            EXPECT_EQ(value.vt, VT_I4);
        }
        letGo(value);
        EXPECT_TRUE(FAILED((object->*getter)(child, nullptr))) << "role or state into nothing";
    }
    IDispatch* dispatch = nullptr;
    told(L"child", object->get_accChild(child, &dispatch), dispatch != nullptr);
    if (dispatch)
        dispatch->Release();
    EXPECT_TRUE(FAILED(object->get_accChild(child, nullptr)));
    BSTR file = nullptr;
    long topic = 0;
    told(L"help topic", object->get_accHelpTopic(&file, child, &topic), file != nullptr);
    SysFreeString(file);
    // The result is left unchecked: it is enough that the call returns when both places are
    // missing.
    object->get_accHelpTopic(nullptr, child, nullptr);
    long left = 0, top = 0, width = 0, height = 0;
    const HRESULT located = object->accLocation(&left, &top, &width, &height, child);
    // All sizes start at 0, so a width or height other than 0 means that a place was told.
    told(L"location", located, width != 0 || height != 0);
    if (self) {
        EXPECT_EQ(located, S_OK);
        EXPECT_GT(width, 0);
    }
    EXPECT_TRUE(FAILED(object->accLocation(nullptr, nullptr, nullptr, nullptr, child)));
    // Goes through the navigation constants in turn, as they are consecutive numbers. Whatever
    // comes back is cleared, since it may hold a reference to an object.
    for (long direction = NAVDIR_UP; direction <= NAVDIR_LASTCHILD; ++direction) {
        VARIANT end{};
        object->accNavigate(direction, child, &end);
        letGo(end);
        object->accNavigate(direction, child, nullptr);
    }
    // 0x40 is none of the named selection flags, and stands for a client that sends an unknown
    // one.
    for (const long flags : {long{SELFLAG_NONE}, long{SELFLAG_TAKEFOCUS}, long{SELFLAG_TAKESELECTION}, long{SELFLAG_EXTENDSELECTION},
                             long{SELFLAG_ADDSELECTION}, long{SELFLAG_REMOVESELECTION}, 0x40L})
        object->accSelect(flags, child);
    // Names and values are the program's to give, not a client's to set.
    BSTR name = SysAllocString(L"renamed");
    object->put_accName(child, name);
    SysFreeString(name);
    // Not run on the object itself: the default action of an enabled speed button opens its file
    // dialog, and no answer is waiting for it here.
    if (!self)
        told(L"default action", object->accDoDefaultAction(child), false);
}

// A client may ask the rows area and each speed button every question of
// IAccessible, about any child id, with or without a place for the answer:
// nothing crashes, nothing of a child that does not exist is told, and the
// window then works as before.
TEST_F(Win32Window, answersEveryAccessibilityQuestionAboutAnyChild)
{
    const std::string exportPath = dir.write("export.csv", kExport);
    // With rows loaded, the save button is enabled and the area has contents that a question could
    // damage.
    load(exportPath);
    const std::string rowsBefore = form.Memo2.bytes();
    struct Asked {
        HWND window;
        const wchar_t* what;
    };
    for (const Asked& asked : {Asked{form.Memo2.handle(), L"rows area"}, Asked{form.SpeedButton1.handle(), L"load button"},
                               Asked{form.SpeedButton2.handle(), L"save button"}}) {
        IAccessible* object = nullptr;
        ASSERT_TRUE(SUCCEEDED(AccessibleObjectFromWindow(asked.window, static_cast<DWORD>(OBJID_CLIENT),
                                                         __uuidof(IAccessible), reinterpret_cast<void**>(&object))));
        std::vector<VARIANT> children = childIdsToTry();
        for (const VARIANT& child : children)
            askEverything(object, child, asked.what);
        // Clears the children only after all questions, since each call borrows the same VARIANTs,
        // the one with a string among them.
        for (VARIANT& child : children)
            letGo(child);
        long count = -1;
        EXPECT_EQ(object->get_accChildCount(&count), S_OK);
        EXPECT_GE(count, 0);
        EXPECT_TRUE(FAILED(object->get_accChildCount(nullptr)));
        IDispatch* parent = nullptr;
        EXPECT_EQ(object->get_accParent(&parent), S_OK);
        if (parent)
            parent->Release();
        EXPECT_TRUE(FAILED(object->get_accParent(nullptr)));
        // The first round passes no place for the answer, the second a real one. That one is made
        // on the heap for the list, and is cleared and deleted in the same round.
        for (VARIANT* out : {static_cast<VARIANT*>(nullptr), new VARIANT{}}) {
            object->get_accFocus(out);
            object->get_accSelection(out);
            if (out) {
                letGo(*out);
                delete out;
            }
        }
        RECT place;
        GetWindowRect(asked.window, &place);
        // One point inside the window, one at negative coordinates, and one 50 pixels to the right
        // of its edge.
        for (const POINT point : {POINT{place.left + 2, place.top + 2}, POINT{-100, -100}, POINT{place.right + 50, place.top}}) {
            VARIANT hit{};
            object->accHitTest(point.x, point.y, &hit);
            letGo(hit);
            object->accHitTest(point.x, point.y, nullptr);
        }
        UINT types = 7;
        EXPECT_EQ(object->GetTypeInfoCount(&types), S_OK);
        EXPECT_TRUE(FAILED(object->GetTypeInfoCount(nullptr)));
        object->Release();
    }
    // Effects that the questions left in the message queue must take place before the rows are
    // compared.
    handleWaitingMessages();
    EXPECT_EQ(form.Memo2.bytes(), rowsBefore) << "a question changed the rows";
    const std::string target = dir.path("eleves.csv");
    save(target);
    EXPECT_EQ(test::readFileBytes(target), rowsBefore);
}

// A value set through assistive technology goes in as the save will write it.
TEST_F(Win32Window, takesAValueSetThroughAssistiveTechnologyAsTheSaveWillWriteIt)
{
    // The byte 0xe9 followed by a letter is not valid UTF-8, so this sets up a Windows-1252 view.
    form.Memo2.setBytes("L\xe9""a,\r\n");
    IAccessible* rows = nullptr;
    ASSERT_TRUE(SUCCEEDED(AccessibleObjectFromWindow(form.Memo2.handle(), static_cast<DWORD>(OBJID_CLIENT),
                                                     __uuidof(IAccessible), reinterpret_cast<void**>(&rows))));
    VARIANT self{};
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR value = SysAllocString(L"\u0141\u03a9\u00e9\u20ac");
    EXPECT_EQ(rows->put_accValue(self, value), S_OK);
    SysFreeString(value);
    rows->Release();
    // The first two characters have no Windows-1252 byte and turn into "?" in the area itself, so
    // what is shown matches the bytes checked next.
    EXPECT_EQ(windowText(form.Memo2.handle()), L"??\u00e9\u20ac");
    EXPECT_EQ(form.Memo2.bytes(), "??\xe9\x80");
}

// In a Windows-1252 view, a character that the save would write as "?" is "?"
// as soon as it is typed or pasted; in a UTF-8 view it stays.
TEST_F(Win32Window, showsWhatEntersTheRowsAsTheSaveWillWriteIt)
{
    const HWND memo = form.Memo2.handle();
    form.Memo2.setBytes("L\xe9""a,\r\n");
    // Puts the caret at the end: the four visible characters plus CR and LF make six positions.
    SendMessageW(memo, EM_SETSEL, 6, 6);
    // The last two are the halves of one character beyond U+FFFF, which arrive as two typed
    // characters.
    for (const wchar_t typed : {L'\u0141', L'\u00e9', L'\xD83D', L'\xDE00'})
        typeKey(memo, 0, typed);
    const std::wstring pasted = L"\u0100\u20ac";
    ASSERT_TRUE(OpenClipboard(memo));
    EmptyClipboard();
    // The clipboard requires movable memory. The size includes the terminating null, by which the
    // reader of CF_UNICODETEXT finds the end.
    const HGLOBAL data = GlobalAlloc(GMEM_MOVEABLE, (pasted.size() + 1) * sizeof(wchar_t));
    std::memcpy(GlobalLock(data), pasted.c_str(), (pasted.size() + 1) * sizeof(wchar_t));
    GlobalUnlock(data);
    // From here on the system owns the memory, so it is not freed by the test.
    SetClipboardData(CF_UNICODETEXT, data);
    CloseClipboard();
    SendMessageW(memo, WM_PASTE, 0, 0);
    // Typing gives "?", the accent, and one "?" for the whole surrogate pair; pasting adds "?" and
    // the euro sign.
    EXPECT_EQ(windowText(memo), L"L\u00e9a,\r\n?\u00e9??\u20ac");
    EXPECT_EQ(form.Memo2.bytes(), "L\xe9""a,\r\n?\xe9??\x80");

    form.Memo2.setBytes("L\xc3\xa9""a,\r\n");
    // Again 6, although these are 7 bytes: positions count UTF-16 units, and the accent is one
    // unit in either view.
    SendMessageW(memo, EM_SETSEL, 6, 6);
    for (const wchar_t typed : {L'\u0141', L'\xD83D', L'\xDE00'})
        typeKey(memo, 0, typed);
    // The clipboard still holds the text put there for the first half of the test.
    SendMessageW(memo, WM_PASTE, 0, 0);
    EXPECT_EQ(windowText(memo), L"L\u00e9a,\r\n\u0141\U0001F600\u0100\u20ac");
}

TEST_F(Win32Window, savesTheUsersEdits)
{
    load(dir.write("export.csv", kExport));
    SetWindowTextW(form.Memo2.handle(), L"mes,lignes,\u00e9\r\nà moi");
    save(dir.path("edited.csv"));
    // The loaded rows are plain ASCII and so shown as Windows-1252, which is why the accents typed
    // afterwards are saved as single bytes.
    EXPECT_EQ(test::readFileBytes(dir.path("edited.csv")), "mes,lignes,\xe9\r\n\xe0 moi");
}

TEST_F(Win32Window, aCancelledDialogChangesNothing)
{
    load(dir.write("export.csv", kExport));
    SetWindowTextW(form.Memo2.handle(), L"edited");
    // Exactly one dialog each: cancelling must not bring up a message box after it.
    EXPECT_EQ(click(form.SpeedButton1, {pressDialogButton(IDCANCEL)}).size(), 1u);
    EXPECT_EQ(click(form.SpeedButton2, {pressDialogButton(IDCANCEL)}).size(), 1u);
    EXPECT_EQ(form.Memo2.bytes(), "edited");
    EXPECT_TRUE(IsWindowEnabled(form.SpeedButton2.handle()));
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(wide(dir.path("eleves.csv")))));
}

TEST_F(Win32Window, aMissingFileIsShownInAStopBoxAndEmptiesTheRows)
{
    load(dir.write("export.csv", kExport));
    const std::string missing = dir.path("absent.csv");
    // Two dialogs come in turn, first the file dialog and then the box that tells of the failure,
    // so two answers are needed.
    const auto seen = click(form.SpeedButton1, {confirmWith(wide(missing)), pressDialogButton(IDOK)});
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].title, programTitle());
    EXPECT_EQ(seen[1].text, L"Impossible d'ouvrir le fichier " + wide(missing) + L".");
    // A failed load still empties the rows that were there, and leaves the save button enabled.
    EXPECT_EQ(form.Memo2.bytes(), "");
    EXPECT_TRUE(IsWindowEnabled(form.SpeedButton2.handle()));
    // A modal dialog disables its owner while it is open; the form must be usable again
    // afterwards.
    EXPECT_TRUE(IsWindowEnabled(form.handle()));
}

TEST_F(Win32Window, aFailedSaveIsShownAndChangesNothing)
{
    load(dir.write("export.csv", kExport));
    const std::string rows = form.Memo2.bytes();
    // The folder is never created, so the file cannot be either. The backslash keeps the path in
    // the form in which the message quotes it.
    const std::string target = dir.path("no folder") + "\\eleves.csv";
    const auto seen = click(form.SpeedButton2, {confirmWith(wide(target)), pressDialogButton(IDOK)});
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].title, programTitle());
    EXPECT_EQ(seen[1].text, L"Impossible de créer le fichier " + wide(target) + L".");
    // Unlike a failed load, a failed save keeps the rows, so the user can try another place.
    EXPECT_EQ(form.Memo2.bytes(), rows);
}

TEST_F(Win32Window, placesItsDialogsOnTheMonitorCentredAThirdDown)
{
    const std::string exportPath = dir.write("export.csv", kExport);
    const auto seen = click(form.SpeedButton1, {confirmWith(wide(exportPath))});
    ASSERT_EQ(seen.size(), 1u);
    const SeenDialog& open = seen[0];
    MONITORINFO monitor{};
    // GetMonitorInfoW fails unless the structure's size is filled in first.
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(form.handle(), MONITOR_DEFAULTTONEAREST), &monitor);
    const int width = open.bounds.right - open.bounds.left;
    const int height = open.bounds.bottom - open.bounds.top;
    // The whole monitor counts, with the taskbar, and not just the work area. On 1024 x 768, a
    // dialog of 600 x 400 would open at 212, 122, the division dropping the fraction.
    const RECT& screen = monitor.rcMonitor;
    EXPECT_EQ(open.bounds.left, screen.left + (screen.right - screen.left - width) / 2);
    EXPECT_EQ(open.bounds.top, screen.top + (screen.bottom - screen.top - height) / 3);
}

TEST_F(Win32Window, runsACommandOnlyOnALeftClickReleasedOverTheButton)
{
    const HWND button = form.SpeedButton1.handle();
    // The answer is there in case a dialog opens after all: it would be cancelled and recorded,
    // and fail the test, instead of waiting for a user.
    const DialogAnswers none(form.handle(), {pressDialogButton(IDCANCEL)});
    pressAndReleaseAt(button, {-5, -5});
    for (const auto& [down, up] : {std::pair{WM_RBUTTONDOWN, WM_RBUTTONUP}, std::pair{WM_MBUTTONDOWN, WM_MBUTTONUP}}) {
        SendMessageW(button, down, 0, MAKELPARAM(10, 10));
        SendMessageW(button, up, 0, MAKELPARAM(10, 10));
    }
    // Disabled, the save button takes no click.
    clickButton(form.SpeedButton2.handle());
    // A command that was only posted would run here, before the test concludes that no dialog was
    // seen.
    handleWaitingMessages();
    EXPECT_TRUE(none.seen().empty());
    EXPECT_NE(GetFocus(), button);
    // No press may leave the mouse captured, or later clicks elsewhere would go to this button.
    EXPECT_EQ(GetCapture(), nullptr);
}

// The pixels of `window` as drawn now.
std::vector<COLORREF> pixelsOf(HWND window)
{
    // Makes any pending repaint happen now; otherwise the pixels read could still show the state
    // before the last message.
    UpdateWindow(window);
    RECT bounds;
    GetClientRect(window, &bounds);
    const HDC context = GetDC(window);
    std::vector<COLORREF> pixels;
    // Read row by row, so that two pictures of a window of unchanged size can be compared element
    // by element.
    for (int y = 0; y < bounds.bottom; ++y)
        for (int x = 0; x < bounds.right; ++x)
            pixels.push_back(GetPixel(context, x, y));
    ReleaseDC(window, context);
    return pixels;
}

// In the system's theme, and without one, as the classic look draws it.
class ButtonLooks : public Win32Window, public testing::WithParamInterface<bool> {};

// The mouse messages are sent straight to the button, with their positions in them, so the real
// pointer stays where it is. The raised and pressed pictures are taken once, and each later state
// must equal one of them exactly.
TEST_P(ButtonLooks, showTheButtonPressedOnlyWhileHeldWithThePointerOverIt)
{
    const HWND button = form.SpeedButton1.handle();
    if (!GetParam())
        SetWindowTheme(button, L"", L"");
    const LPARAM over = MAKELPARAM(20, 10);
    // Each coordinate is packed in 16 bits; the cast keeps the low half of -20, which the receiver
    // reads back as a signed number, left of the button.
    const LPARAM off = MAKELPARAM(static_cast<WORD>(-20), 10);
    const std::vector<COLORREF> raised = pixelsOf(button);
    SendMessageW(button, WM_LBUTTONDOWN, MK_LBUTTON, over);
    const std::vector<COLORREF> pressed = pixelsOf(button);
    EXPECT_NE(pressed, raised);
    SendMessageW(button, WM_MOUSEMOVE, MK_LBUTTON, off);
    EXPECT_EQ(pixelsOf(button), raised);
    SendMessageW(button, WM_MOUSEMOVE, MK_LBUTTON, over);
    EXPECT_EQ(pixelsOf(button), pressed);
    // Leaves the button before releasing, so no command runs and no dialog opens. The last checks
    // make sure that the button is raised and has let go of the mouse.
    SendMessageW(button, WM_MOUSEMOVE, MK_LBUTTON, off);
    SendMessageW(button, WM_LBUTTONUP, 0, off);
    EXPECT_EQ(pixelsOf(button), raised);
    EXPECT_EQ(GetCapture(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Win32Window, ButtonLooks, testing::Values(true, false),
                         [](const testing::TestParamInfo<bool>& look) { return look.param ? "themed" : "classic"; });

TEST_F(Win32Window, aDisabledButtonIsDrawnGreyed)
{
    const HWND button = form.SpeedButton1.handle();
    const std::vector<COLORREF> enabled = pixelsOf(button);
    EnableWindow(button, FALSE);
    const std::vector<COLORREF> disabled = pixelsOf(button);
    const COLORREF grey = GetSysColor(COLOR_GRAYTEXT);
    EXPECT_NE(disabled, enabled);
    EXPECT_NE(std::find(disabled.begin(), disabled.end(), grey), disabled.end());
    // The grey must be missing from the enabled picture, or finding it in the disabled one would
    // prove nothing.
    EXPECT_EQ(std::find(enabled.begin(), enabled.end(), grey), enabled.end());
}

TEST_F(Win32Window, aClickNeverTakesTheFocus)
{
    // The dialog takes the focus while it is open; once it is cancelled, the focus must return to
    // the rows and not to the button clicked.
    ASSERT_EQ(click(form.SpeedButton1, {pressDialogButton(IDCANCEL)}).size(), 1u);
    // The form is active again once the X server says so.
    waitUntil("the focus back in the rows", [&] { return GetFocus() == form.Memo2.handle(); });
}

TEST_F(Win32Window, enterAddsNoLineAndTabIsNotTyped)
{
    const HWND memo = form.Memo2.handle();
    SetWindowTextW(memo, L"a,b");
    // Puts the caret between "a" and the comma, so that the place of the typed X also shows that
    // the keys before it entered nothing.
    SendMessageW(memo, EM_SETSEL, 1, 1);
    typeKey(memo, VK_RETURN, L'\r');
    // The Enter key can also arrive as a line feed, as it does with Ctrl held.
    typeKey(memo, VK_RETURN, L'\n');
    typeKey(memo, VK_TAB, L'\t');
    typeKey(memo, 'X', L'X');
    EXPECT_EQ(windowText(memo), L"aX,b");
    EXPECT_EQ(GetFocus(), memo);
}

TEST_F(Win32Window, scrollsItsControlsWhenTheClientAreaIsSmallerThanThey)
{
    const HWND window = form.handle();
    // SWP_NOMOVE makes the two zeros count for nothing; only the size changes, here to one too
    // small in both directions.
    SetWindowPos(window, nullptr, 0, 0, 500, 300, SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_TRUE(hasStyle(window, WS_HSCROLL));
    EXPECT_TRUE(hasStyle(window, WS_VSCROLL));
    SendMessageW(window, WM_HSCROLL, SB_LINERIGHT, 0);
    SendMessageW(window, WM_VSCROLL, SB_BOTTOM, 0);
    RECT client;
    GetClientRect(window, &client);
    // One line to the right moves the controls left by 8 pixels.
    EXPECT_EQ(clientPlaceOf(form.Memo2.handle()).left, 56 - 8);
    // Scrolled down to the end, the lowest control's bottom edge meets that of the client area,
    // with no empty space below it.
    EXPECT_EQ(clientPlaceOf(form.Memo2.handle()).bottom, client.bottom);

    // Exactly large enough for the controls, reached from smaller: no bars.
    RECT exact{0, 0, 737, 393};
    // Turns the wanted client size into the size of the whole window, as SetWindowPos takes the
    // latter; the FALSE says that there is no menu.
    AdjustWindowRectEx(&exact, WS_OVERLAPPEDWINDOW, FALSE, 0);
    // Starts from a size that has both bars. They take room from the client area, so at the exact
    // size the controls fit only once both are gone, and the form must work that out.
    SetWindowPos(window, nullptr, 0, 0, 600, 300, SWP_NOMOVE | SWP_NOZORDER);
    SetWindowPos(window, nullptr, 0, 0, exact.right - exact.left, exact.bottom - exact.top, SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_FALSE(GetWindowLongPtrW(window, GWL_STYLE) & (WS_HSCROLL | WS_VSCROLL));
    GetClientRect(window, &client);
    EXPECT_EQ(client.right, 737);
    EXPECT_EQ(client.bottom, 393);

    // Large enough again: no bars, everything at its place. (Maximised, the
    // same: a case of the started program, as a maximised window is one that
    // Wine hands over to the X server anew.)
    SetWindowPos(window, nullptr, 0, 0, 1200, 900, SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_FALSE(GetWindowLongPtrW(window, GWL_STYLE) & (WS_HSCROLL | WS_VSCROLL));
    // The form was scrolled before; growing it must also take the scroll position back to the
    // origin.
    const RECT memo = clientPlaceOf(form.Memo2.handle());
    const RECT designed{56, 136, 737, 393};
    EXPECT_TRUE(EqualRect(&memo, &designed));
}

TEST_F(Win32Window, endsTheEventLoopWhenClosedAndAgreesToEndTheSession)
{
    EXPECT_EQ(SendMessageW(form.handle(), WM_QUERYENDSESSION, 0, 0), TRUE);
    SendMessageW(form.handle(), WM_CLOSE, 0, 0);
    // Closing destroys the window at once, and the form's handle is null from then on.
    EXPECT_EQ(form.handle(), nullptr);
    MSG quit;
    // Must succeed before `quit` is read, as it is not initialised. PM_REMOVE takes the message
    // off the thread's queue, where it could otherwise end the message loop of a later test.
    ASSERT_TRUE(PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(quit.wParam, 0u);
}

// Every byte of the rows comes back from the text area, in either view.
class MemoBytes : public Win32Window, public testing::WithParamInterface<std::string> {};

TEST_P(MemoBytes, comeBackExactly)
{
    form.Memo2.setBytes(GetParam());
    EXPECT_EQ(form.Memo2.bytes(), GetParam());
}

// Holds each byte from 0x80 to 0xFF in order, which is not valid UTF-8, so the rows are shown as
// Windows-1252. Among them are bytes without a character there, which must come back all the same.
std::string everyHighByte()
{
    std::string bytes = "DUPONT,\xa0,";
    for (int byte = 0x80; byte <= 0xFF; ++byte)
        bytes.push_back(static_cast<char>(byte));
    return bytes + "\r\nsecond,row\r\n";
}

// Covers both views, a byte order mark that must survive, an empty last row, and no rows at all.
INSTANTIATE_TEST_SUITE_P(Win32Window, MemoBytes,
                         testing::Values(everyHighByte(), "L\xc3\xa9""a,\xe2\x82\xac,\xf0\x9f\x98\x80,\xc2\xa0\r\n",
                                         "\xef\xbb\xbf""a\r\n", "plain,ascii\r\n\r\n", ""));

TEST_F(Win32Window, typedCharactersAreSavedInTheViewsEncoding)
{
    form.Memo2.setBytes("\xe9");
    SendMessageW(form.Memo2.handle(), EM_SETSEL, 1, 1);
    SendMessageW(form.Memo2.handle(), EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(L"\u20ac\u03a9"));
    EXPECT_EQ(form.Memo2.bytes(), "\xe9\x80?");
    // The same letter as before, now as two bytes of UTF-8. Position 1 is still its end, and the
    // character added is kept instead of becoming "?".
    form.Memo2.setBytes("\xc3\xa9");
    SendMessageW(form.Memo2.handle(), EM_SETSEL, 1, 1);
    SendMessageW(form.Memo2.handle(), EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(L"\u03a9"));
    EXPECT_EQ(form.Memo2.bytes(), "\xc3\xa9\xce\xa9");
}

}  // namespace
}  // namespace eleves
