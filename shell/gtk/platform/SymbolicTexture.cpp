/*
 * Loads an image file as a paintable that GTK can recolour like a themed symbolic icon. load()
 * rasterises the file into a texture and wraps it in a small GObject; GTK then calls back through
 * the two paintable interfaces to ask its size and to draw it. Both drawing paths end in
 * snapshotSymbolic(), which keeps the texture's alpha and replaces its colours. The colour arrives
 * with each drawing, so one object serves any widget state without reloading.
 */
#include "gtk/platform/SymbolicTexture.h"

#include <gdk-pixbuf/gdk-pixbuf.h>

G_BEGIN_DECLS
#define TRAKKO_TYPE_SYMBOLIC_TEXTURE (trakko_symbolic_texture_get_type())
G_DECLARE_FINAL_TYPE(TrakkoSymbolicTexture, trakko_symbolic_texture, TRAKKO, SYMBOLIC_TEXTURE, GObject)
G_END_DECLS

struct _TrakkoSymbolicTexture {
    GObject parent_instance;
    // Owned by this object and released in dispose. It is null until load() sets it, which happens
    // before the paintable is handed out.
    GdkTexture* shape;
    int size;
};

namespace {

// Every pixel in the colour, with the shape's coverage as its opacity.
void snapshotSymbolic(GtkSymbolicPaintable* paintable, GdkSnapshot* snapshot, double width, double height,
                      const GdkRGBA* colors, gsize count) {
    auto* self = TRAKKO_SYMBOLIC_TEXTURE(paintable);
    // The first colour of the list is the foreground; black stands in when the caller passes none.
    const GdkRGBA ink = count > 0 ? colors[0] : GdkRGBA{0, 0, 0, 1};
    graphene_matrix_t matrix;
    // The matrix clears red, green and blue and scales alpha, and the offset then adds the ink's
    // colour. With ink (1, 0, 0, 0.5), a pixel of alpha 0.8 becomes (1, 0, 0, 0.4), whatever its
    // own colour was.
    const float values[16] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, ink.alpha};
    graphene_matrix_init_from_float(&matrix, values);
    graphene_vec4_t offset;
    graphene_vec4_init(&offset, ink.red, ink.green, ink.blue, 0);
    gtk_snapshot_push_color_matrix(GTK_SNAPSHOT(snapshot), &matrix, &offset);
    gdk_paintable_snapshot(GDK_PAINTABLE(self->shape), snapshot, width, height);
    gtk_snapshot_pop(GTK_SNAPSHOT(snapshot));
}

// Used by callers that know only GdkPaintable and so have no colours to pass.
void snapshotPlain(GdkPaintable* paintable, GdkSnapshot* snapshot, double width, double height) {
    const GdkRGBA black{0, 0, 0, 1};
    snapshotSymbolic(GTK_SYMBOLIC_PAINTABLE(paintable), snapshot, width, height, &black, 1);
}

int intrinsicSize(GdkPaintable* paintable) { return TRAKKO_SYMBOLIC_TEXTURE(paintable)->size; }

void initPaintable(GdkPaintableInterface* iface) {
    iface->snapshot = snapshotPlain;
    iface->get_intrinsic_width = intrinsicSize;
    iface->get_intrinsic_height = intrinsicSize;
}

void initSymbolic(GtkSymbolicPaintableInterface* iface) { iface->snapshot_symbolic = snapshotSymbolic; }

}  // namespace

G_DEFINE_FINAL_TYPE_WITH_CODE(TrakkoSymbolicTexture, trakko_symbolic_texture, G_TYPE_OBJECT,
                              G_IMPLEMENT_INTERFACE(GDK_TYPE_PAINTABLE, initPaintable)
                                  G_IMPLEMENT_INTERFACE(GTK_TYPE_SYMBOLIC_PAINTABLE, initSymbolic))

static void trakko_symbolic_texture_dispose(GObject* object) {
    auto* self = TRAKKO_SYMBOLIC_TEXTURE(object);
    // Dispose can run more than once, so the pointer is cleared along with the reference.
    g_clear_object(&self->shape);
    G_OBJECT_CLASS(trakko_symbolic_texture_parent_class)->dispose(object);
}

static void trakko_symbolic_texture_class_init(TrakkoSymbolicTextureClass* klass) {
    G_OBJECT_CLASS(klass)->dispose = trakko_symbolic_texture_dispose;
}

static void trakko_symbolic_texture_init(TrakkoSymbolicTexture* self) {
    self->shape = nullptr;
    self->size = 16;
}

namespace platform::gtk {

GdkPaintable* SymbolicTexture::load(const std::filesystem::path& file, int size) {
    // Rendered at twice the size, so that it stays sharp on a scaled display.
    GError* error = nullptr;
    GdkPixbuf* pixbuf = gdk_pixbuf_new_from_file_at_size(file.c_str(), size * 2, size * 2, &error);
    // The caller learns of a failure from the null result alone, so the error's details are
    // dropped.
    if (error) g_error_free(error);
    if (pixbuf == nullptr) return nullptr;
    G_GNUC_BEGIN_IGNORE_DEPRECATIONS
    GdkTexture* shape = gdk_texture_new_for_pixbuf(pixbuf);
    G_GNUC_END_IGNORE_DEPRECATIONS
    g_object_unref(pixbuf);
    auto* self = TRAKKO_SYMBOLIC_TEXTURE(g_object_new(TRAKKO_TYPE_SYMBOLIC_TEXTURE, nullptr));
    self->shape = shape;
    // The size in points, not the doubled pixel size: for 24 the texture is rendered to fit 48
    // pixels but the paintable reports 24. The caller owns the returned reference.
    self->size = size;
    return GDK_PAINTABLE(self);
}

}  // namespace platform::gtk
