/*
 * Stores a string and its font settings, and raises a change count whenever a setter receives a
 * different value, so repeated equal assignments cause no new glyph layout.
 */
#include "engine/ui/text.h"

namespace tt {

TT_REGISTER_COMPONENT(Text)

void Text::Reflect(Reflector& r) {
    r.Field("Text", content);
    ReflectGraphic(r);
    r.Field("FontSize", size);
    r.Field("Alignment", align);
    r.Field("Bold", isBold);
    r.Field("AutoSize", shrinkToFit);
    // Reading fills the fields without the setters, so the count must rise here.
    if (r.IsReading()) ++changeCount;
}

void Text::SetText(std::string_view value) {
    if (content == value) return;
    content.assign(value);
    ++changeCount;
}

void Text::SetFontSize(float canvasUnits) {
    if (size == canvasUnits) return;
    size = canvasUnits;
    ++changeCount;
}

void Text::SetAlignment(TextAlignment a) {
    if (align == a) return;
    align = a;
    ++changeCount;
}

void Text::SetBold(bool b) {
    if (isBold == b) return;
    isBold = b;
    ++changeCount;
}

void Text::SetAutoSize(bool v) {
    if (shrinkToFit == v) return;
    shrinkToFit = v;
    ++changeCount;
}

}  // namespace tt
