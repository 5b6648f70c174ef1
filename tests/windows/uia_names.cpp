// SPDX-FileCopyrightText: 2026 Dorvask developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// What UI Automation tells a Windows screen reader about a program, used as
// a person uses it. The program is found by its main window's title; then
// each step runs in turn:
//   walk:NAME            the main window's tree into OUT_FOLDER/NAME.txt
//   others:NAME          every other window of the program that shows (an
//                        open menu, a dialog) into OUT_FOLDER/NAME.txt
//   click:TYPE:ELEMENT   a click at the centre of the first element of that
//                        control type and name, in any of its windows; then
//                        a second for the program to answer
//   key:escape           the Escape key, to whatever has the focus; then a
//                        second
// A tree is every element of the control view, one a line, indented two
// blanks a level: its control type and its name in quotes (UTF-8)
//   Group "Задано"
//     Group "Ведущее колесо"
// Every control type has its own name here, so that none escapes a check.
// The tree is walked level by level with FindAll, which Wine answers (its
// tree walkers it does not). Exit status 1 when a step could not be done.
// Usage: uia_names WINDOW_TITLE OUT_FOLDER STEP...

#include <windows.h>

#include <ole2.h>
#include <uiautomation.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

std::string typeName(CONTROLTYPEID id)
{
    switch (id) {
    case UIA_AppBarControlTypeId: return "AppBar";
    case UIA_ButtonControlTypeId: return "Button";
    case UIA_CalendarControlTypeId: return "Calendar";
    case UIA_CheckBoxControlTypeId: return "CheckBox";
    case UIA_ComboBoxControlTypeId: return "ComboBox";
    case UIA_CustomControlTypeId: return "Custom";
    case UIA_DataGridControlTypeId: return "DataGrid";
    case UIA_DataItemControlTypeId: return "DataItem";
    case UIA_DocumentControlTypeId: return "Document";
    case UIA_EditControlTypeId: return "Edit";
    case UIA_GroupControlTypeId: return "Group";
    case UIA_HeaderControlTypeId: return "Header";
    case UIA_HeaderItemControlTypeId: return "HeaderItem";
    case UIA_HyperlinkControlTypeId: return "Hyperlink";
    case UIA_ImageControlTypeId: return "Image";
    case UIA_ListControlTypeId: return "List";
    case UIA_ListItemControlTypeId: return "ListItem";
    case UIA_MenuBarControlTypeId: return "MenuBar";
    case UIA_MenuControlTypeId: return "Menu";
    case UIA_MenuItemControlTypeId: return "MenuItem";
    case UIA_PaneControlTypeId: return "Pane";
    case UIA_ProgressBarControlTypeId: return "ProgressBar";
    case UIA_RadioButtonControlTypeId: return "RadioButton";
    case UIA_ScrollBarControlTypeId: return "ScrollBar";
    case UIA_SemanticZoomControlTypeId: return "SemanticZoom";
    case UIA_SeparatorControlTypeId: return "Separator";
    case UIA_SliderControlTypeId: return "Slider";
    case UIA_SpinnerControlTypeId: return "Spinner";
    case UIA_SplitButtonControlTypeId: return "SplitButton";
    case UIA_StatusBarControlTypeId: return "StatusBar";
    case UIA_TabControlTypeId: return "Tab";
    case UIA_TabItemControlTypeId: return "TabItem";
    case UIA_TableControlTypeId: return "Table";
    case UIA_TextControlTypeId: return "Text";
    case UIA_ThumbControlTypeId: return "Thumb";
    case UIA_TitleBarControlTypeId: return "TitleBar";
    case UIA_ToolBarControlTypeId: return "ToolBar";
    case UIA_ToolTipControlTypeId: return "ToolTip";
    case UIA_TreeControlTypeId: return "Tree";
    case UIA_TreeItemControlTypeId: return "TreeItem";
    case UIA_WindowControlTypeId: return "Window";
    default: return "Type" + std::to_string(id);  // one that came after this list
    }
}

std::string utf8(const wchar_t *text)
{
    if (!text || !*text)
        return {};
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    std::string out(size > 0 ? size - 1 : 0, '\0');
    if (size > 1)
        WideCharToMultiByte(CP_UTF8, 0, text, -1, out.data(), size, nullptr, nullptr);
    return out;
}

std::wstring wide(const char *text)
{
    const int size = MultiByteToWideChar(CP_UTF8, 0, text, -1, nullptr, 0);
    std::wstring out(size > 0 ? size - 1 : 0, L'\0');
    if (size > 1)
        MultiByteToWideChar(CP_UTF8, 0, text, -1, out.data(), size);
    return out;
}

IUIAutomation *g_automation = nullptr;
IUIAutomationCondition *g_view = nullptr;

struct Element {
    CONTROLTYPEID typeId = 0;
    std::string type, name;
    RECT rect{};
};

// Where the elements of the last walks are, by control type and name, so
// that a click needs no second search (the window does not move).
std::map<std::pair<std::string, std::string>, RECT> g_seen;

bool onScreen(const RECT &rect) { return rect.right > rect.left && rect.bottom > rect.top; }

Element describe(IUIAutomationElement *element)
{
    Element e;
    BSTR text = nullptr;
    if (SUCCEEDED(element->get_CurrentName(&text)))
        e.name = utf8(text);
    SysFreeString(text);
    element->get_CurrentControlType(&e.typeId);
    e.type = typeName(e.typeId);
    element->get_CurrentBoundingRectangle(&e.rect);
    return e;
}

// Calls visit with what the element and everything under it are, depth
// first, until it returns true; returns whether it did. Each element is
// asked once. The entries of a list's
// drop-down are not walked: each is its own text, and each costs Wine a
// round trip of its own (a tenth of a second; the sprocket lists alone
// hold 260).
template <typename Visit>
bool each(IUIAutomationElement *element, int depth, Visit &&visit, CONTROLTYPEID parentType = 0)
{
    const Element e = describe(element);
    if (visit(e, depth))
        return true;
    if (depth > 20 || (e.typeId == UIA_ListControlTypeId && parentType == UIA_ComboBoxControlTypeId))
        return false;
    IUIAutomationElementArray *children = nullptr;
    if (FAILED(element->FindAll(TreeScope_Children, g_view, &children)) || !children)
        return false;
    int count = 0;
    children->get_Length(&count);
    bool done = false;
    for (int i = 0; i < count && !done; ++i) {
        IUIAutomationElement *child = nullptr;
        if (SUCCEEDED(children->GetElement(i, &child)) && child) {
            done = each(child, depth + 1, visit, e.typeId);
            child->Release();
        }
    }
    children->Release();
    return done;
}

// The program's top-level windows that show: the main one first.
std::vector<HWND> windowsOf(HWND main)
{
    struct Search {
        DWORD process;
        HWND main;
        std::vector<HWND> found;
    } search{0, main, {main}};
    GetWindowThreadProcessId(main, &search.process);
    EnumWindows(
        [](HWND window, LPARAM data) -> BOOL {
            auto *s = reinterpret_cast<Search *>(data);
            DWORD process = 0;
            GetWindowThreadProcessId(window, &process);
            if (process == s->process && window != s->main && IsWindowVisible(window))
                s->found.push_back(window);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

bool writeTrees(const std::vector<HWND> &windows, const std::wstring &file)
{
    std::FILE *out = _wfopen(file.c_str(), L"wb");
    if (!out)
        return false;
    for (HWND window : windows) {
        IUIAutomationElement *root = nullptr;
        if (FAILED(g_automation->ElementFromHandle(window, &root)) || !root)
            continue;
        each(root, 0, [out](const Element &e, int depth) {
            std::fprintf(out, "%*s%s \"%s\"\n", depth * 2, "", e.type.c_str(), e.name.c_str());
            if (onScreen(e.rect))
                g_seen.insert_or_assign({e.type, e.name}, e.rect);
            return false;
        });
        root->Release();
    }
    std::fclose(out);
    return true;
}

// The caption in each window's title bar, its window text: what Windows
// draws there.
bool writeCaptions(const std::vector<HWND> &windows, const std::wstring &file)
{
    std::FILE *out = _wfopen(file.c_str(), L"wb");
    if (!out)
        return false;
    for (HWND window : windows) {
        wchar_t text[512] = {};
        GetWindowTextW(window, text, 512);
        std::fprintf(out, "Window \"%s\"\n", utf8(text).c_str());
    }
    std::fclose(out);
    return true;
}

bool click(const std::vector<HWND> &windows, const std::string &type, const std::string &name)
{
    // Where a walk saw it; else searched for, in every window.
    bool found = false;
    RECT rect{};
    if (const auto seen = g_seen.find({type, name}); seen != g_seen.end()) {
        rect = seen->second;
        found = true;
    }
    for (HWND window : windows) {
        IUIAutomationElement *root = nullptr;
        if (found || FAILED(g_automation->ElementFromHandle(window, &root)) || !root)
            continue;
        found = each(root, 0, [&](const Element &e, int) {
            // (A closed menu is in the tree too, with no room on screen.)
            if (e.type != type || e.name != name || !onScreen(e.rect))
                return false;
            rect = e.rect;
            return true;
        });
        root->Release();
    }
    if (!found)
        return false;
    SetCursorPos((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
    INPUT press[2] = {};
    press[0].type = press[1].type = INPUT_MOUSE;
    press[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    press[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    SendInput(2, press, sizeof(INPUT));
    Sleep(1000);
    return true;
}

bool pressEscape()
{
    INPUT key[2] = {};
    key[0].type = key[1].type = INPUT_KEYBOARD;
    key[0].ki.wVk = key[1].ki.wVk = VK_ESCAPE;
    key[1].ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(2, key, sizeof(INPUT));
    Sleep(1000);
    return true;
}

}  // namespace

int wmain(int argc, wchar_t **argv)
{
    if (argc < 4)
        return 2;
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    if (FAILED(CoCreateInstance(CLSID_CUIAutomation, nullptr, CLSCTX_INPROC_SERVER, IID_IUIAutomation,
                                reinterpret_cast<void **>(&g_automation)))
        || FAILED(g_automation->get_ControlViewCondition(&g_view))) {
        std::fputs("uia_names: no UI Automation\n", stderr);
        return 1;
    }
    HWND main = nullptr;
    for (int tries = 0; tries < 300 && !main; ++tries) {
        main = FindWindowW(nullptr, argv[1]);
        if (!main)
            Sleep(100);
    }
    if (!main) {
        std::fputs("uia_names: no such window\n", stderr);
        return 1;
    }
    const std::wstring folder = argv[2];
    int status = 0;
    for (int i = 3; i < argc && status == 0; ++i) {
        const std::string step = utf8(argv[i]);
        const std::string::size_type colon = step.find(':');
        const std::string verb = step.substr(0, colon);
        const std::string rest = colon == std::string::npos ? std::string() : step.substr(colon + 1);
        const DWORD started = GetTickCount();
        const std::vector<HWND> windows = windowsOf(main);
        bool done = false;
        if (verb == "walk")
            done = writeTrees({main}, folder + L"\\" + wide(rest.c_str()) + L".txt");
        else if (verb == "others")
            done = writeTrees(std::vector<HWND>(windows.begin() + 1, windows.end()),
                              folder + L"\\" + wide(rest.c_str()) + L".txt");
        else if (verb == "captions")
            done = writeCaptions(windows, folder + L"\\" + wide(rest.c_str()) + L".txt");
        else if (verb == "key" && rest == "escape")
            done = pressEscape();
        else if (verb == "click" && rest.find(':') != std::string::npos)
            done = click(windows, rest.substr(0, rest.find(':')), rest.substr(rest.find(':') + 1));
        if (!done) {
            std::fprintf(stderr, "uia_names: could not do %s\n", step.c_str());
            status = 1;
        }
        std::fprintf(stderr, "uia_names: %s, %lu ms\n", step.c_str(), GetTickCount() - started);
    }
    g_view->Release();
    g_automation->Release();
    CoUninitialize();
    return status;
}
