// Fuzz target for both parsers of the document engine, with the libFuzzer
// entry point: any bytes, as a style sheet and as markup, then laid out,
// drawn and given input as a document. Half of the inputs are laid out
// with fonts, half without. Nothing may crash, hang or read out of bounds.
#include "document/context.hpp"
#include "document/document.hpp"
#include "document/font_engine.hpp"
#include "document/log.hpp"
#include "document/render_interface.hpp"
#include "document/style_sheet.hpp"

#include <memory>
#include <string_view>

namespace {

// Accepts every drawing call and draws nothing; images are never found.
class NullRenderInterface : public doc::RenderInterface {
public:
    void render_geometry(const doc::Vertex*, int, const int*, int, doc::TextureHandle, doc::Vector2f) override {}
    void enable_scissor_region(bool) override {}
    void set_scissor_region(int, int, int, int) override {}
    bool load_texture(doc::TextureHandle&, doc::Vector2i&, const std::string&) override { return false; }
    bool generate_texture(doc::TextureHandle& handle, const uint8_t*, doc::Vector2i) override {
        handle = ++textures_;
        return true;
    }
    void release_texture(doc::TextureHandle) override {}
    void set_transform(const doc::Matrix4f*) override {}

private:
    doc::TextureHandle textures_ = 0;
};

doc::FontEngine& fonts() {
    static auto* engine = [] {
        auto* loaded = new doc::FontEngine();
        loaded->load_face("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
        loaded->load_face("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf");
        return loaded;
    }();
    return *engine;
}

} // namespace

// libFuzzer runs millions of inputs: their warnings would only slow it down.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    doc::set_log_handler([](std::string_view) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    doc::StyleSheet::parse(text, "fuzz");
    NullRenderInterface render_interface;
    doc::Context context("fuzz", {320, 240}, &render_interface, size % 2 ? &fonts() : nullptr);
    doc::Document* document = context.load_document_from_memory(text, "fuzz");
    document->show();
    context.render();
    context.process_mouse_move(10, 10);
    context.process_mouse_button_down(doc::MouseButton::Left);
    context.process_mouse_button_up(doc::MouseButton::Left);
    context.process_key_down(doc::Key::Tab);
    context.process_text_input("z");
    context.process_mouse_wheel(2);
    context.render();
    return 0;
}
