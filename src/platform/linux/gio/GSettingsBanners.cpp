#include "platform/linux/gio/Gio.h"
#include "platform/linux/gio/GioParts.h"

namespace tavlo::platform {
namespace {
constexpr char kBannersSchema[] = "org.gnome.desktop.notifications";
constexpr char kBannersKey[] = "show-banners";
}  // namespace

bool bannersSettingAvailable() {
    GSettingsSchemaSource* source = g_settings_schema_source_get_default();
    if (!source) return false;
    GSettingsSchema* schema = g_settings_schema_source_lookup(source, kBannersSchema, TRUE);
    if (!schema) return false;
    const bool hasKey = g_settings_schema_has_key(schema, kBannersKey);
    g_settings_schema_unref(schema);
    return hasKey;
}

bool bannersSettingShown() {
    GSettings* settings = g_settings_new(kBannersSchema);
    const bool shown = g_settings_get_boolean(settings, kBannersKey);
    g_object_unref(settings);
    return shown;
}

bool setBannersShown(bool shown) {
    GSettings* settings = g_settings_new(kBannersSchema);
    const bool written = g_settings_set_boolean(settings, kBannersKey, shown);
    if (!written) qCWarning(lcGio) << "The notification banners setting is not writable";
    g_settings_sync();
    g_object_unref(settings);
    return written;
}

}  // namespace tavlo::platform
