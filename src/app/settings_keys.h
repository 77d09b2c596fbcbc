#pragma once

// What the desktop program keeps between starts (QSettings of organisation and application
// "Tavex"). The core keeps nothing.
inline constexpr const char* kGeometryKey = "window/geometry";
inline constexpr const char* kMainSplitterKey = "window/mainSplitter";
inline constexpr const char* kRightSplitterKey = "window/rightSplitter";
inline constexpr const char* kZoomKey = "window/zoom";
inline constexpr const char* kDialogFolderKey = "dialogs/folder";
inline constexpr const char* kAskToSaveKey = "close/askToSave";
