// Time per frame of the document engine on a 500-element settings screen:
// styles, layout and drawing, and drawing alone, into a render interface
// that only takes the geometry in.
#include "document/context.hpp"
#include "document/font_engine.hpp"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// Feeds a generated settings page to the document engine and times its render call, with an
// interface that counts vertices and hands out fixed texture handles, so no graphics work or image
// loading is in the figures. Each benchmark builds its own screen, whose constructor loads the
// fonts and the page and renders once before timing. The benchmarks differ only in what they mark
// dirty before each render: the styles, the layout, or nothing.
class DiscardingRenderInterface : public doc::RenderInterface {
public:
    // A running total that also takes in the set-up's render.
    size_t vertices = 0;
    void render_geometry(const doc::Vertex*, int vertex_count, const int*, int, doc::TextureHandle,
                         doc::Vector2f) override {
        vertices += static_cast<size_t>(vertex_count);
    }
    void enable_scissor_region(bool) override {}
    void set_scissor_region(int, int, int, int) override {}
    bool load_texture(doc::TextureHandle& handle, doc::Vector2i& dimensions, const std::string&) override {
        handle = 1;
        dimensions = {32, 32};
        return true;
    }
    bool generate_texture(doc::TextureHandle& handle, const uint8_t*, doc::Vector2i) override {
        handle = 2;
        return true;
    }
    void release_texture(doc::TextureHandle) override {}
    void set_transform(const doc::Matrix4f*) override {}
};

// 100 rows of five elements each: row, label, text, control, icon.
std::string settings_document() {
    std::string markup = R"(<head><style>
        body { font-family: "DejaVu Sans"; font-size: 16px; color: #eeeeee; padding: 8px; }
        .list { height: 100%; overflow-y: auto; }
        .row { display: flex; align-items: center; height: 40dp; column-gap: 8dp; border-bottom: 1px solid #333344;
               border-radius: 4dp; padding: 0 8dp; }
        .row:hover { background-color: #2a2a3a; }
        .label { flex: 1; font-weight: bold; }
        .hint { color: #9999aa; font-size: 12px; }
        .icon { width: 20dp; height: 20dp; decorator: image(?icon); }
        input.checkbox { width: 16dp; height: 16dp; border: 2px solid #8888aa; }
        input.checkbox:checked { background-color: #55aa66; }
    </style></head><body><div class="list">)";
    // Odd rows are checked, so half of the boxes match the :checked rule. At 40dp each the rows
    // need at least 4000 pixels against a height of 1080, so the list overflows and has to scroll.
    for (int row = 0; row < 100; ++row) {
        std::string number = std::to_string(row);
        markup += "<div class='row'><span class='label'>Option " + number +
                  "</span><span class='hint'>Changes setting " + number + " of the game</span><input type='checkbox'" +
                  (row % 2 ? " checked" : "") + "/><div class='icon'></div></div>";
    }
    return markup + "</div></body>";
}

// The context is given pointers to the fonts and the render interface, so both are declared before
// it: members are destroyed in reverse order, and the context goes first.
struct Screen {
    doc::FontEngine fonts;
    DiscardingRenderInterface render;
    doc::Context context{"bench", {1920, 1080}, &render, &fonts};
    doc::Document* document;

    Screen() {
        fonts.load_face("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
        fonts.load_face("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf");
        // The ratio is 1, so a dp in the style sheet equals a pixel.
        context.set_density_independent_pixel_ratio(1080.0f / 1080.0f);
        document = context.load_document_from_memory(settings_document());
        document->show();
        // The first render takes the one-time work out of the timed loop.
        context.render();
    }
};

void BM_StyleLayoutAndDraw500(benchmark::State& state) {
    Screen screen;
    for (auto _ : state) {
        // Marked again in every iteration, as the render before has already brought the styles up
        // to date.
        screen.document->set_style_dirty();
        screen.context.render();
    }
    // The extra one stands for the render in the constructor: after 10 iterations the total holds
    // 11 frames.
    state.counters["vertices"] =
        static_cast<double>(screen.render.vertices) / static_cast<double>(state.iterations() + 1);
}
BENCHMARK(BM_StyleLayoutAndDraw500)->Unit(benchmark::kMillisecond);

void BM_LayoutAndDraw500(benchmark::State& state) {
    Screen screen;
    for (auto _ : state) {
        screen.document->set_layout_dirty();
        screen.context.render();
    }
}
BENCHMARK(BM_LayoutAndDraw500)->Unit(benchmark::kMillisecond);

// Nothing is marked dirty, so the page stays as the set-up's render left it.
void BM_Draw500(benchmark::State& state) {
    Screen screen;
    for (auto _ : state)
        screen.context.render();
}
BENCHMARK(BM_Draw500)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
