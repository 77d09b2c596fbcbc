#pragma once

// The colours the plot commands give their series.
inline constexpr const char* kPlotBlue = "#008cff";    // RGB (0, 140, 255): points and bars
inline constexpr const char* kPlotOrange = "#ff8c00";  // RGB (255, 140, 0): point outlines
inline constexpr const char* kPlotRed = "#ff0000";     // the reference segment
