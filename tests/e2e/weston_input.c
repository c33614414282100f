/* A weston module for the end-to-end tests. Weston's headless back end has no input device at all,
 * so this gives it a seat with a keyboard and a pointer and plays on them what a test writes, one
 * command a line, into the FIFO named by TINGARO_WESTON_INPUT:
 *
 *   key CODE      press and release the key with Linux input code CODE
 *   down CODE     press it and keep it down
 *   up CODE       release it
 *   click X Y     move the pointer to X,Y on the desktop and click the left button
 *
 * The client with the keyboard focus gets ordinary wl_keyboard events, through the compositor's
 * own keymap (weston.ini's [keyboard] section), as from a real keyboard. */
#define _GNU_SOURCE
#include <libweston/libweston.h>
#include <weston.h>

#include <errno.h>
#include <fcntl.h>
#include <linux/input-event-codes.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

/* Exported by libweston for its back ends, but left out of its installed headers. */
void weston_seat_init(struct weston_seat *seat, struct weston_compositor *ec,
                      const char *seat_name);
void weston_seat_release(struct weston_seat *seat);
int weston_seat_init_keyboard(struct weston_seat *seat, struct xkb_keymap *keymap);
int weston_seat_init_pointer(struct weston_seat *seat);
void notify_key(struct weston_seat *seat, const struct timespec *time, uint32_t key,
                enum wl_keyboard_key_state state, enum weston_key_state_update update_state);
void notify_motion_absolute(struct weston_seat *seat, const struct timespec *time, double x,
                            double y);
void notify_button(struct weston_seat *seat, const struct timespec *time, int32_t button,
                   enum wl_pointer_button_state state);
void notify_pointer_frame(struct weston_seat *seat);

struct test_input {
    struct weston_seat seat;
    struct wl_event_source *source;
    struct wl_listener destroy;
    int fd;
    char line[256];
    size_t used;
};

static void now(struct timespec *time) {
    clock_gettime(CLOCK_MONOTONIC, time);
}

static void key(struct test_input *input, unsigned code, enum wl_keyboard_key_state state) {
    struct timespec time;
    now(&time);
    notify_key(&input->seat, &time, code, state, STATE_UPDATE_AUTOMATIC);
}

static void click(struct test_input *input, double x, double y) {
    struct timespec time;
    now(&time);
    notify_motion_absolute(&input->seat, &time, x, y);
    notify_pointer_frame(&input->seat);
    notify_button(&input->seat, &time, BTN_LEFT, WL_POINTER_BUTTON_STATE_PRESSED);
    notify_pointer_frame(&input->seat);
    now(&time);
    notify_button(&input->seat, &time, BTN_LEFT, WL_POINTER_BUTTON_STATE_RELEASED);
    notify_pointer_frame(&input->seat);
}

static void run_command(struct test_input *input, const char *command) {
    unsigned code;
    double x, y;
    if (sscanf(command, "key %u", &code) == 1) {
        key(input, code, WL_KEYBOARD_KEY_STATE_PRESSED);
        key(input, code, WL_KEYBOARD_KEY_STATE_RELEASED);
    } else if (sscanf(command, "down %u", &code) == 1) {
        key(input, code, WL_KEYBOARD_KEY_STATE_PRESSED);
    } else if (sscanf(command, "up %u", &code) == 1) {
        key(input, code, WL_KEYBOARD_KEY_STATE_RELEASED);
    } else if (sscanf(command, "click %lf %lf", &x, &y) == 2) {
        click(input, x, y);
    } else {
        weston_log("weston_input: unknown command \"%s\"\n", command);
    }
}

static int on_readable(int fd, uint32_t mask, void *data) {
    struct test_input *input = data;
    (void)mask;
    for (;;) {
        const ssize_t got = read(fd, input->line + input->used, sizeof input->line - input->used);
        if (got <= 0)
            break;
        input->used += (size_t)got;
        char *end;
        while ((end = memchr(input->line, '\n', input->used)) != NULL) {
            *end = '\0';
            run_command(input, input->line);
            const size_t rest = input->used - (size_t)(end + 1 - input->line);
            memmove(input->line, end + 1, rest);
            input->used = rest;
        }
        if (input->used == sizeof input->line)
            input->used = 0; /* a line too long for any command */
    }
    return 0;
}

static void on_destroy(struct wl_listener *listener, void *data) {
    struct test_input *input = wl_container_of(listener, input, destroy);
    (void)data;
    wl_event_source_remove(input->source);
    close(input->fd);
    weston_seat_release(&input->seat);
    free(input);
}

WL_EXPORT int wet_module_init(struct weston_compositor *compositor, int *argc, char *argv[]) {
    (void)argc;
    (void)argv;
    const char *path = getenv("TINGARO_WESTON_INPUT");
    if (!path || !*path) {
        weston_log("weston_input: TINGARO_WESTON_INPUT names no FIFO\n");
        return -1;
    }
    struct test_input *input = calloc(1, sizeof *input);
    if (!input)
        return -1;
    /* Open for writing too, so that the FIFO never reads as closed between two writers. */
    input->fd = open(path, O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (input->fd < 0) {
        weston_log("weston_input: cannot open %s: %s\n", path, strerror(errno));
        free(input);
        return -1;
    }
    weston_seat_init(&input->seat, compositor, "default");
    weston_seat_init_pointer(&input->seat);
    if (weston_seat_init_keyboard(&input->seat, NULL) < 0) {
        weston_seat_release(&input->seat);
        close(input->fd);
        free(input);
        return -1;
    }
    input->source = wl_event_loop_add_fd(wl_display_get_event_loop(compositor->wl_display),
                                         input->fd, WL_EVENT_READABLE, on_readable, input);
    input->destroy.notify = on_destroy;
    wl_signal_add(&compositor->destroy_signal, &input->destroy);
    return 0;
}
