# shellcheck shell=bash
# What with-pulseaudio and the tests' own servers (OwnSoundServer.h) share: which server runs, and the null sink
# and microphone they load. The microphone hears the sink's left channel: a mono mix of both would be the server's
# own (PipeWire's is 3 dB below PulseAudio's average), and the tests play the same sound on each channel.

sound_server_sink="sink_name=nullsink rate=48000 sink_properties=device.description=NullSink"
sound_server_microphone="master=nullsink.monitor source_name=nullmic channels=1 master_channel_map=front-left channel_map=mono \
source_properties=device.description=NullMic"

# Sets TAVLO_TEST_SOUND_SERVER to the server asked for, or to the one installed, and fails naming what is missing.
sound_server_choose() {
    if [ -z "${TAVLO_TEST_SOUND_SERVER:-}" ]; then
        if command -v pulseaudio >/dev/null; then TAVLO_TEST_SOUND_SERVER=pulseaudio; else TAVLO_TEST_SOUND_SERVER=pipewire; fi
    fi
    export TAVLO_TEST_SOUND_SERVER
    local programs program
    case $TAVLO_TEST_SOUND_SERVER in
        pulseaudio) programs=(pulseaudio pactl parec) ;;
        pipewire) programs=(pipewire wireplumber pipewire-pulse pactl parec) ;;
        *) echo "$wrapper_name: TAVLO_TEST_SOUND_SERVER is pulseaudio or pipewire, not $TAVLO_TEST_SOUND_SERVER" >&2
           return 1 ;;
    esac
    for program in "${programs[@]}"; do
        command -v "$program" >/dev/null && continue
        echo "$wrapper_name: $program is missing (scripts/install-deps installs it)" >&2
        return 1
    done
}

sound_server_has_its_devices() {
    pactl list short sinks | grep -q $'\tnullsink\t' && pactl list short sources | grep -q $'\tnullmic\t'
}

# The microphone listens to the monitor too, so two listeners mean the keeper is in.
sound_server_keeper_is_in() { [ "$(pactl list short source-outputs | wc -l)" -ge 2 ]; }
