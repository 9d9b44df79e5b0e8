// The scalable picture keeps what the screen shows: outlines inside their box, gradients top to
// bottom, halves clipped, text escaped.
#include <gtest/gtest.h>

#include "Platform/Render/SvgCanvas.h"

namespace {

TEST(SvgCanvas, PaintsBoxesAsTheScreenDoes) {
    SvgCanvas svg(100.0f, 50.0f);
    svg.Box({10.0f, 10.0f, 40.0f, 20.0f}, 4.0f, Color{1.0f, 0.0f, 0.0f, 1.0f}, Color{0.0f, 0.0f, 1.0f, 1.0f});
    svg.Box({0.0f, 0.0f, 20.0f, 20.0f}, 10.0f, Color{0.0f, 1.0f, 0.0f, 0.5f}, Color{0.0f, 1.0f, 0.0f, 0.5f}, 4.0f);
    svg.UpperHalf({0.0f, 0.0f, 10.0f, 10.0f}, 0.0f, Color{1.0f, 1.0f, 1.0f, 1.0f});
    svg.Text("R&D <1>", {0.0f, 0.0f, 100.0f, 50.0f}, 10.0f, {}, Color{0.0f, 0.0f, 0.0f, 1.0f});
    const std::string document = svg.Document();

    EXPECT_TRUE(document.starts_with("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"50\""));
    // The gradient runs over the box's own height.
    EXPECT_NE(document.find("y1=\"10\" x2=\"0\" y2=\"30\"><stop offset=\"0\" stop-color=\"#ff0000\"/>"
                            "<stop offset=\"1\" stop-color=\"#0000ff\"/>"),
              std::string::npos)
        << document;
    // A 4-pixel outline is stroked 2 pixels in, with its corner shrunk to match.
    EXPECT_NE(document.find("<rect x=\"2\" y=\"2\" width=\"16\" height=\"16\" rx=\"8\" fill=\"none\" stroke=\"#00ff00\" "
                            "stroke-width=\"4\" stroke-opacity=\"0.5\"/>"),
              std::string::npos)
        << document;
    EXPECT_NE(document.find("<clipPath id=\"c1\"><rect x=\"0\" y=\"0\" width=\"10\" height=\"5\"/></clipPath>"),
              std::string::npos)
        << document;
    EXPECT_NE(document.find(">R&amp;D &lt;1&gt;</text>"), std::string::npos) << document;
}

}  // namespace
