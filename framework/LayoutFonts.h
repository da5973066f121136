#pragma once

class QWidget;

// A layout file gives a font's size in points only. A control whose text is sized in
// pixels carries that size as the dynamic property "pixelSize" instead; this makes it the
// font's size, for every control of the window, once the window's layout is built.
void ApplyPixelSizes(QWidget* window);
