#pragma once

// Where the fish drawing sends what it draws. The drawing (fish/FishDrawing.h)
// is written once against this interface: GlVertexSink passes everything to
// OpenGL, FishVertexCollector gathers the same vertices on the CPU with the
// transforms applied. A sink is a template argument, so drawing through it
// costs no call of its own.
//
// The transforms apply to the vertices that follow, as OpenGL's model-view
// matrix does; vertex positions arrive already turned by the part rotation.
template <typename Sink>
concept VertexSink = requires(Sink sink, float f) {
    sink.pushMatrix();
    sink.popMatrix();
    sink.translate(f, f, f);
    sink.rotate(f, f, f, f);  // angle in degrees, then the axis
    sink.beginStrip();        // a quad strip
    sink.endStrip();
    sink.vertex(f, f, f, f, f, f, f, f);  // position, normal, texture coordinate
};
