/*
 * Turns the bytes of a classic dialog template into a DialogTemplate. One TemplateReader walks the
 * header and then the items, so each read starts where the previous one ended, and fields the
 * caller doesn't need must still be read to reach the next. A read past the end sets a lasting
 * failure flag, which ReadDialogTemplate checks in its loop and at the end.
 */
#include "platform/linux/dialog_template.h"

#include "platform/linux/ansi_code_page.h"

namespace platform {

namespace {

constexpr uint32_t kSetFontStyle = 0x40;  // DS_SETFONT: a point size and a face name follow

class TemplateReader {
  public:
    explicit TemplateReader(const ResourceData& data) : data_(data) {}

    bool Failed() const { return failed_; }
    // Rounds up from the start of the data: 18 becomes 20, and 20 stays.
    void Align4() { offset_ = (offset_ + 3) & ~uint32_t{3}; }

    uint32_t U16() {
        // Aligning can move the offset past the end, so that is tested first; otherwise the
        // unsigned subtraction would wrap.
        if (failed_ || offset_ > data_.size || data_.size - offset_ < 2) {
            failed_ = true;
            return 0;
        }
        const uint32_t value = data_.bytes[offset_] | (data_.bytes[offset_ + 1] << 8);
        offset_ += 2;
        return value;
    }
    uint32_t U32() { return U16() | (U16() << 16); }
    int16_t I16() { return static_cast<int16_t>(U16()); }

    // A zero-terminated UTF-16 text in the ANSI code page.
    std::string Text() {
        std::string text;
        for (uint32_t unit = U16(); unit != 0 && !failed_; unit = U16())
            text += AnsiFromUtf16(static_cast<char16_t>(unit));
        return text;
    }
    // A number (0xFFFF and the number, kept as no text) or a text.
    std::string NumberOrText() {
        const uint32_t start = offset_;
        if (U16() == 0xFFFF) {
            U16();
            return std::string();
        }
        // The unit read was the text's first character or its terminator, so go back and read it
        // again.
        offset_ = start;
        return Text();
    }
    void Skip(uint32_t bytes) {
        if (offset_ > data_.size || data_.size - offset_ < bytes) failed_ = true;
        offset_ += bytes;
    }

  private:
    ResourceData data_;
    uint32_t offset_ = 0;
    bool failed_ = false;
};

DialogTemplateItem ReadItem(TemplateReader& in) {
    in.Align4();
    DialogTemplateItem item{};
    item.style = in.U32();
    in.U32();  // extended style
    item.x = in.I16();
    item.y = in.I16();
    item.width = in.I16();
    item.height = in.I16();
    // Ids stay unsigned: 0xFFFF becomes 65535, not -1.
    item.id = static_cast<int32_t>(in.U16());
    in.NumberOrText();  // window class
    item.caption = in.NumberOrText();
    in.Skip(in.U16());  // creation data
    return item;
}

}  // namespace

// On false, the output may already be partly filled.
bool ReadDialogTemplate(const ResourceData& data, DialogTemplate* dialog) {
    constexpr uint32_t kExtendedFormat = 0xFFFF0001;  // version 1, then the signature
    TemplateReader head(data);
    dialog->style = head.U32();
    if (dialog->style == kExtendedFormat) return false;
    head.U32();  // extended style
    const uint32_t count = head.U16();
    dialog->x = head.I16();
    dialog->y = head.I16();
    dialog->width = head.I16();
    dialog->height = head.I16();
    head.NumberOrText();  // menu
    head.NumberOrText();  // window class
    dialog->title = head.Text();
    if (dialog->style & kSetFontStyle) {
        head.U16();
        head.Text();
    }
    dialog->items.clear();
    // Stopping on failure keeps a large count in truncated data from adding empty items.
    for (uint32_t i = 0; i < count && !head.Failed(); ++i)
        dialog->items.push_back(ReadItem(head));
    return !head.Failed();
}

}  // namespace platform
