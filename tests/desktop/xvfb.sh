# SPDX-FileCopyrightText: 2026 Dorvask developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Sourced by the tests that need an X display: a private Xvfb, which picks
# a free display itself, and DISPLAY set to it once it answers. It listens
# on the abstract socket alone, which is its own for as long as it runs:
# a server ending beside it removed the socket file of the display the new
# one was given, or kept the abstract socket of that display, and the
# program then found no server or another one. It never resets: an X
# server resets when its last client leaves, and closes the connection of
# any client still in its greeting then; the check below that it answers
# left the server at that point, and on a busy machine the program met the
# reset ("could not connect to display"). One that does not answer is
# started again.
# Sets xvfb_pid; the caller ends it.
# Usage: start_xvfb WIDTHxHEIGHTxDEPTH FOLDER
start_xvfb() {
    local screen="$1" folder="$2" try
    for try in 1 2 3; do
        rm -f "$folder/display"
        Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp -nolisten unix -noreset 3>"$folder/display" >/dev/null 2>&1 &
        xvfb_pid=$!
        for _ in $(seq 100); do [ -s "$folder/display" ] && break; sleep 0.1; done
        if [ -s "$folder/display" ]; then
            DISPLAY=":$(head -n 1 "$folder/display")"
            export DISPLAY
            for _ in $(seq 20); do
                xdotool getdisplaygeometry >/dev/null 2>&1 && return 0
                sleep 0.1
            done
        fi
        kill "$xvfb_pid" 2>/dev/null
        wait "$xvfb_pid" 2>/dev/null
    done
    echo "Xvfb gave no display that answers, in three tries"
    return 1
}
