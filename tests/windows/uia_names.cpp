// SPDX-FileCopyrightText: 2026 Dorvask developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// What UI Automation tells a Windows screen reader about a window: every
// element of its control view, one a line, indented two blanks a level, as
// its control type and its name in quotes (UTF-8):
//   Group "Задано"
//     Group "Ведущее колесо"
// The tree is walked level by level with FindAll, which Wine answers (its
// tree walkers it does not).
// Usage: uia_names WINDOW_TITLE OUTPUT_FILE

#include <windows.h>

#include <ole2.h>
#include <uiautomation.h>

#include <cstdio>
#include <string>

namespace {

const char *typeName(CONTROLTYPEID id)
{
    switch (id) {
    case UIA_ButtonControlTypeId: return "Button";
    case UIA_ComboBoxControlTypeId: return "ComboBox";
    case UIA_EditControlTypeId: return "Edit";
    case UIA_GroupControlTypeId: return "Group";
    case UIA_ImageControlTypeId: return "Image";
    case UIA_ListControlTypeId: return "List";
    case UIA_ListItemControlTypeId: return "ListItem";
    case UIA_MenuBarControlTypeId: return "MenuBar";
    case UIA_MenuItemControlTypeId: return "MenuItem";
    case UIA_PaneControlTypeId: return "Pane";
    case UIA_RadioButtonControlTypeId: return "RadioButton";
    case UIA_TextControlTypeId: return "Text";
    case UIA_TitleBarControlTypeId: return "TitleBar";
    case UIA_WindowControlTypeId: return "Window";
    default: return "Other";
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

void walk(IUIAutomationElement *element, IUIAutomationCondition *view, int depth, std::FILE *out)
{
    BSTR name = nullptr;
    CONTROLTYPEID type = 0;
    element->get_CurrentName(&name);
    element->get_CurrentControlType(&type);
    std::fprintf(out, "%*s%s \"%s\"\n", depth * 2, "", typeName(type), utf8(name).c_str());
    SysFreeString(name);
    if (depth > 20)
        return;
    IUIAutomationElementArray *children = nullptr;
    if (FAILED(element->FindAll(TreeScope_Children, view, &children)) || !children)
        return;
    int count = 0;
    children->get_Length(&count);
    for (int i = 0; i < count; ++i) {
        IUIAutomationElement *child = nullptr;
        if (SUCCEEDED(children->GetElement(i, &child)) && child) {
            walk(child, view, depth + 1, out);
            child->Release();
        }
    }
    children->Release();
}

}  // namespace

int wmain(int argc, wchar_t **argv)
{
    if (argc < 3)
        return 2;
    std::FILE *out = _wfopen(argv[2], L"wb");
    if (!out)
        return 2;
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    IUIAutomation *automation = nullptr;
    if (FAILED(CoCreateInstance(CLSID_CUIAutomation, nullptr, CLSCTX_INPROC_SERVER, IID_IUIAutomation,
                                reinterpret_cast<void **>(&automation)))) {
        std::fputs("no UI Automation\n", out);
        return 1;
    }
    HWND window = nullptr;
    for (int tries = 0; tries < 300 && !window; ++tries) {
        window = FindWindowW(nullptr, argv[1]);
        if (!window)
            Sleep(100);
    }
    IUIAutomationElement *root = nullptr;
    IUIAutomationCondition *view = nullptr;
    if (!window || FAILED(automation->ElementFromHandle(window, &root)) || !root
        || FAILED(automation->get_ControlViewCondition(&view))) {
        std::fputs("no such window\n", out);
        return 1;
    }
    walk(root, view, 0, out);
    std::fclose(out);
    view->Release();
    root->Release();
    automation->Release();
    CoUninitialize();
    return 0;
}
