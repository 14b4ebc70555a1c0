// The host's panel services, reached through the service table the host
// writes into ImportTable when it loads the module. Every call loads that
// pointer afresh and calls the 4-byte slot at the service's byte offset;
// no result is ever looked at.
#pragma once

#include "records.h"
#include "sim_ids.h"

GAUGE_EXPORT gauge::ImportTableRecord ImportTable;

namespace gauge {

enum ServiceOffset : uint32_t {
    kElementListQuery = 96,
    kElementListInstall = 100,
    kElementListInitialize = 104,
    kElementListUpdate = 108,
    kElementListGenerate = 112,
    kElementListPlot = 116,
    kElementListKill = 124,
    kMouseListInstall = 128,
    kMouseListRegister = 132,
    kMouseListUnregister = 136,
    kPanelWindowToggle = 140,
    kTriggerKeyEvent = 144,
    kRegisterVarByName = 148,
    kInitializeVar = 152,
    kInitializeVarByName = 156,
    kLookupVar = 160,
    kUnregisterVarByName = 164,
};

constexpr uint32_t kNamedVarType = 0x13;

namespace detail {
template <class Fn>
inline Fn service(ServiceOffset offset) {
    // Read through volatile: the module keeps no copy of the table pointer.
    char* table = *reinterpret_cast<char* volatile*>(&ImportTable.entries[0].table);
    return *reinterpret_cast<Fn volatile*>(table + offset);
}
}  // namespace detail

inline void element_list_query(ElementHeader* root) {
    detail::service<void(GAUGE_CALL*)(ElementHeader*)>(kElementListQuery)(root);
}
inline void element_list_install(ElementHeader* root, void* resource_handle) {
    detail::service<void(GAUGE_CALL*)(ElementHeader*, void*)>(kElementListInstall)(root, resource_handle);
}
inline void element_list_initialize(ElementHeader* root) {
    detail::service<void(GAUGE_CALL*)(ElementHeader*)>(kElementListInitialize)(root);
}
inline void element_list_update(ElementHeader* root) {
    detail::service<void(GAUGE_CALL*)(ElementHeader*)>(kElementListUpdate)(root);
}
inline void element_list_generate(ElementHeader* root, uint32_t phase) {
    detail::service<void(GAUGE_CALL*)(ElementHeader*, uint32_t)>(kElementListGenerate)(root, phase);
}
inline void element_list_plot(ElementHeader* root) {
    detail::service<void(GAUGE_CALL*)(ElementHeader*)>(kElementListPlot)(root);
}
inline void element_list_kill(ElementHeader* root) {
    detail::service<void(GAUGE_CALL*)(ElementHeader*)>(kElementListKill)(root);
}
inline void mouse_list_install(const MouseRect* list, const void* gauge_header, const int32_t* pixel_size) {
    detail::service<void(GAUGE_CALL*)(const MouseRect*, const void*, const int32_t*)>(kMouseListInstall)(
        list, gauge_header, pixel_size);
}
inline void mouse_list_register(const MouseRect* list, const void* gauge_header) {
    detail::service<void(GAUGE_CALL*)(const MouseRect*, const void*)>(kMouseListRegister)(list, gauge_header);
}
inline void mouse_list_unregister(const MouseRect* list, const void* gauge_header) {
    detail::service<void(GAUGE_CALL*)(const MouseRect*, const void*)>(kMouseListUnregister)(list, gauge_header);
}
inline void panel_window_toggle(uint32_t window_id) {
    detail::service<void(GAUGE_CALL*)(uint32_t)>(kPanelWindowToggle)(window_id);
}
inline void trigger_key_event(KeyEvent event, uint32_t value = 0) {
    detail::service<void(GAUGE_CALL*)(uint32_t, uint32_t)>(kTriggerKeyEvent)(static_cast<uint32_t>(event), value);
}
inline void register_var_by_name(void* variable, uint32_t type, const char* name) {
    detail::service<void(GAUGE_CALL*)(void*, uint32_t, const char*)>(kRegisterVarByName)(variable, type, name);
}
inline void initialize_var(VarRecord* record) {
    detail::service<void(GAUGE_CALL*)(VarRecord*)>(kInitializeVar)(record);
}
inline void initialize_var_by_name(VarRecord* record, const char* name) {
    detail::service<void(GAUGE_CALL*)(VarRecord*, const char*)>(kInitializeVarByName)(record, name);
}
inline void lookup_var(VarRecord* record) {
    detail::service<void(GAUGE_CALL*)(VarRecord*)>(kLookupVar)(record);
}
inline void unregister_var_by_name(const char* name) {
    detail::service<void(GAUGE_CALL*)(const char*)>(kUnregisterVarByName)(name);
}

// The address of the root image's pixel size (s32 width, s32 height): the host
// leaves a pointer to its image record at offset 60 of the root static image
// during element_list_install, and the size begins 4 bytes into that record.
inline const int32_t* root_image_size(ElementHeader* root) {
    char* image_record;
    __builtin_memcpy(&image_record, reinterpret_cast<char*>(root) + 60, sizeof image_record);
    return reinterpret_cast<const int32_t*>(image_record + 4);
}

}  // namespace gauge
