/*
 * Adds up how much of one spot each damage report covers, and takes pictures that carry the count
 * as it stood at that moment. The constructor opens a connection of its own, asks for the reports
 * and notes where the window lies on the screen. Both repaints and take go through collect, which
 * empties the event queue; reports later than a picture wait in pending_ for the next call.
 */
#include "repaint_watch.h"

#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <stdexcept>

namespace e2e {

namespace {

// The overlap as a part of the spot: a 10 by 10 spot with its left half repainted gives 5 * 10 /
// 100 = 0.5. Rectangles that only touch give 0, and so does a spot without size, before the
// division.
double shareOf(const Rect& spot, const Rect& area) {
    const int w = std::min(spot.x + spot.width, area.x + area.width) - std::max(spot.x, area.x);
    const int h = std::min(spot.y + spot.height, area.y + area.height) - std::max(spot.y, area.y);
    if (w <= 0 || h <= 0) return 0;
    return static_cast<double>(w) * h / (static_cast<double>(spot.width) * spot.height);
}

}  // namespace

RepaintWatch::RepaintWatch(const std::string& displayName, Window window, const Rect& spot)
    : window_(static_cast<unsigned>(window)), spot_(spot) {
    connection_ = xcb_connect(displayName.c_str(), nullptr);
    if (xcb_connection_has_error(connection_)) throw std::runtime_error("cannot open " + displayName);
    // This record belongs to xcb's own cache and must not be freed, unlike the replies below.
    const xcb_query_extension_reply_t* damage = xcb_get_extension_data(connection_, &xcb_damage_id);
    if (!damage || !damage->present) throw std::runtime_error("the X server has no DAMAGE extension");
    // The server hands out event numbers to extensions as it starts, so the damage event is known
    // only relative to this base.
    firstEvent_ = damage->first_event;
    root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;

    // The server reports nothing until it has been told which version we speak.
    std::unique_ptr<xcb_damage_query_version_reply_t, decltype(&std::free)> version(
        xcb_damage_query_version_reply(connection_, xcb_damage_query_version(connection_, 1, 1), nullptr),
        &std::free);
    if (!version) throw std::runtime_error("the X server did not answer for DAMAGE");

    // Raw rectangles report each drawing, even over a place already damaged; the other levels stay
    // silent until the damage is subtracted. The checked form lets a bad window show up here and
    // not later among the events.
    const xcb_void_cookie_t created = xcb_damage_create_checked(
        connection_, xcb_generate_id(connection_), window_, XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
    if (xcb_generic_error_t* error = xcb_request_check(connection_, created)) {
        std::free(error);
        throw std::runtime_error("cannot watch the window's repaints");
    }

    std::unique_ptr<xcb_translate_coordinates_reply_t, decltype(&std::free)> place(
        xcb_translate_coordinates_reply(connection_, xcb_translate_coordinates(connection_, window_, root_, 0, 0),
                                        nullptr),
        &std::free);
    if (!place) throw std::runtime_error("the window has gone");
    // Read once: take relies on the window staying where it is now.
    windowX_ = place->dst_x;
    windowY_ = place->dst_y;
}

RepaintWatch::~RepaintWatch() { xcb_disconnect(connection_); }

// Each report carries the number of the last request of ours that the server
// had handled when it made the report: one made before a picture carries a
// lower number than the picture's request.
void RepaintWatch::collect(unsigned sequence) {
    std::vector<Pending> later;
    // With sequence 7, a kept report numbered 5 is counted and one numbered 7 or 8 stays; 0 counts
    // them all.
    for (const Pending& p : pending_) {
        if (sequence == 0 || p.sequence < sequence)
            repaints_ += shareOf(spot_, p.area);
        else
            later.push_back(p);
    }
    while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
        // The top bit only marks events sent by another client, so it is masked off before
        // comparing.
        if ((event->response_type & 0x7F) == firstEvent_ + XCB_DAMAGE_NOTIFY) {
            const auto* notify = reinterpret_cast<const xcb_damage_notify_event_t*>(event);
            const Rect area{notify->area.x, notify->area.y, notify->area.width, notify->area.height};
            if (sequence == 0 || event->full_sequence < sequence)
                repaints_ += shareOf(spot_, area);
            else
                later.push_back(Pending{event->full_sequence, area});
        }
        std::free(event);
    }
    pending_ = std::move(later);
    // The poll returns null for an empty queue and for a broken connection alike, so the two are
    // told apart here.
    if (xcb_connection_has_error(connection_)) throw std::runtime_error("lost the X server");
}

double RepaintWatch::repaints() {
    collect();
    return repaints_;
}

RepaintWatch::Shot RepaintWatch::take(const Rect& area) {
    // Reads from the root window, hence the shift by the window's position; the picture shows what
    // is really on the screen there.
    const xcb_get_image_cookie_t cookie =
        xcb_get_image(connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, root_, static_cast<std::int16_t>(windowX_ + area.x),
                      static_cast<std::int16_t>(windowY_ + area.y), static_cast<std::uint16_t>(area.width),
                      static_cast<std::uint16_t>(area.height), ~0u);
    std::unique_ptr<xcb_get_image_reply_t, decltype(&std::free)> image(
        xcb_get_image_reply(connection_, cookie, nullptr), &std::free);
    const std::size_t count = static_cast<std::size_t>(area.width) * area.height;
    // Requires four bytes a pixel, which also keeps the copy below within both buffers.
    if (!image || static_cast<std::size_t>(xcb_get_image_data_length(image.get())) != count * 4)
        throw std::runtime_error("cannot read the screen");
    std::vector<unsigned> pixels(count);
    std::memcpy(pixels.data(), xcb_get_image_data(image.get()), count * 4);
    // The top byte holds no colour, and clearing it lets pixels be compared as plain numbers.
    for (unsigned& p : pixels) p &= 0xFFFFFF;
    // Must follow the reply: the server sends in order, so reports made before the picture have
    // arrived by now.
    collect(cookie.sequence);
    return Shot{Screenshot(area.width, area.height, std::move(pixels)), repaints_};
}

}  // namespace e2e
