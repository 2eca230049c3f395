#!/usr/bin/env bash
# Synthesises the game's sound effects (assets/audio/se) and its hall music (assets/audio/bgm)
# with sox. The outputs are committed; run this again only to change a sound.
# Needs: sox (Debian packages sox and libsox-fmt-base or libsox-fmt-all, for Ogg Vorbis).
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
se="$root/assets/audio/se"
bgm="$root/assets/audio/bgm"
mkdir -p "$se" "$bgm"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

# Repeatable mode: fixed seeds for noise and dither, so running this again gives the same files.
sox() { command sox -R "$@"; }

RATE=44100
# Every effect is mono; the music is mono too, it is a small phone game.
S=(-r "$RATE" -c 1 -b 16)

# Frequency of a note name such as C5, F#4, Bb3 (A4 = 440 Hz).
freq() {
  awk -v n="$1" 'BEGIN {
    split("C C# D D# E F F# G G# A A# B", names, " ");
    for (i = 1; i <= 12; i++) idx[names[i]] = i - 1;
    idx["Db"] = 1; idx["Eb"] = 3; idx["Gb"] = 6; idx["Ab"] = 8; idx["Bb"] = 10;
    oct = substr(n, length(n), 1); name = substr(n, 1, length(n) - 1);
    semis = idx[name] + 12 * (oct + 1) - 69;
    printf "%.3f", 440 * 2 ^ (semis / 12);
  }'
}

# tone FILE DURATION WAVE NOTE [extra sox effects...]: one note with a soft attack and release.
tone() {
  local out="$1" dur="$2" wave="$3" note="$4"
  shift 4
  local f
  f="$(freq "$note")"
  sox -n "${S[@]}" "$out" synth "$dur" "$wave" "$f" fade q 0.004 "$dur" "$(awk -v d="$dur" 'BEGIN{printf "%.3f", d*0.6}')" "$@"
}

# bell FILE DURATION NOTE [gain]: a sine with its octave and a fast decay, for chimes and coins.
bell() {
  local out="$1" dur="$2" note="$3" gain="${4:-0.5}"
  local f
  f="$(freq "$note")"
  sox -n "${S[@]}" "$tmp/b1.wav" synth "$dur" sine "$f" fade p 0.002 "$dur" "$dur"
  sox -n "${S[@]}" "$tmp/b2.wav" synth "$dur" sine "$(awk -v f="$f" 'BEGIN{printf "%.3f", f*2.01}')" fade p 0.002 "$dur" "$dur" vol 0.35
  sox -m "$tmp/b1.wav" "$tmp/b2.wav" "${S[@]}" "$out" vol "$gain"
}

# seq OUT IN...: play the inputs one after another.
seq_() { local out="$1"; shift; sox "$@" "${S[@]}" "$out"; }

# finish IN NAME [PEAK_DB]: normalise the peak (default -3 dBFS) and write the Ogg Vorbis effect.
# Dense waves (square, sawtooth) sound louder at the same peak, so those effects take a lower one.
finish() {
  sox "$1" "${S[@]}" "$tmp/norm.wav" gain -n "${3:--3}"
  sox "$tmp/norm.wav" -C 4 "$se/$2.ogg"
}

# click: a short bright tick, the sound of every ordinary button.
sox -n "${S[@]}" "$tmp/c1.wav" synth 0.05 sine 1800 fade p 0.001 0.05 0.045
sox -n "${S[@]}" "$tmp/c2.wav" synth 0.05 sine 2700 fade p 0.001 0.03 0.028 vol 0.4
sox -m "$tmp/c1.wav" "$tmp/c2.wav" "${S[@]}" "$tmp/click.wav"
finish "$tmp/click.wav" click

# unClick: a dull low double thud, "that does not work".
tone "$tmp/u1.wav" 0.09 square E3 vol 0.4 lowpass 900
sox -n "${S[@]}" "$tmp/gap.wav" trim 0 0.04
tone "$tmp/u2.wav" 0.12 square C3 vol 0.4 lowpass 800
seq_ "$tmp/unclick.wav" "$tmp/u1.wav" "$tmp/gap.wav" "$tmp/u2.wav"
finish "$tmp/unclick.wav" unClick -7

# seed: a soft "plop" of a seed dropping into wet soil, then a little sparkle.
sox -n "${S[@]}" "$tmp/s1.wav" synth 0.16 sine 700:180 fade p 0.003 0.16 0.12
sox -n "${S[@]}" "$tmp/s2.wav" synth 0.16 pinknoise fade p 0.001 0.06 0.05 lowpass 1500 vol 0.25
sox -m "$tmp/s1.wav" "$tmp/s2.wav" "${S[@]}" "$tmp/s3.wav"
bell "$tmp/s4.wav" 0.25 E6 0.25
sox -n "${S[@]}" "$tmp/sgap.wav" trim 0 0.05
seq_ "$tmp/seed.wav" "$tmp/s3.wav" "$tmp/sgap.wav" "$tmp/s4.wav"
finish "$tmp/seed.wav" seed

# upgrade: a rising four-note arpeggio and a held chord (land upgrades).
parts=()
for n in C5 E5 G5; do
  bell "$tmp/up_$n.wav" 0.11 "$n" 0.5
  parts+=("$tmp/up_$n.wav")
done
bell "$tmp/upc1.wav" 0.6 C6 0.5
bell "$tmp/upc2.wav" 0.6 G5 0.35
bell "$tmp/upc3.wav" 0.6 E5 0.3
sox -m "$tmp/upc1.wav" "$tmp/upc2.wav" "$tmp/upc3.wav" "${S[@]}" "$tmp/upc.wav"
seq_ "$tmp/upgrade.wav" "${parts[@]}" "$tmp/upc.wav"
finish "$tmp/upgrade.wav" upgrade

# upgrade_1: a quicker two-step chime with a sparkle on top (seed, estate and speed-up buys).
bell "$tmp/v1.wav" 0.09 G5 0.5
bell "$tmp/v2.wav" 0.45 D6 0.5
bell "$tmp/v3.wav" 0.45 G6 0.25
sox -m "$tmp/v2.wav" "$tmp/v3.wav" "${S[@]}" "$tmp/v23.wav"
seq_ "$tmp/upgrade_1.wav" "$tmp/v1.wav" "$tmp/v23.wav"
finish "$tmp/upgrade_1.wav" upgrade_1

# coinUnenougth: two falling buzzy notes, "not enough money".
tone "$tmp/n1.wav" 0.14 sawtooth A3 vol 0.4 lowpass 1400
tone "$tmp/n2.wav" 0.26 sawtooth F3 vol 0.4 lowpass 1200
seq_ "$tmp/coinu.wav" "$tmp/n1.wav" "$tmp/gap.wav" "$tmp/n2.wav"
finish "$tmp/coinu.wav" coinUnenougth -5

# coinFly: the bright double "ding" of coins flying to the counter.
bell "$tmp/k1.wav" 0.08 B6 0.5
bell "$tmp/k2.wav" 0.35 E7 0.5
seq_ "$tmp/coinfly.wav" "$tmp/k1.wav" "$tmp/k2.wav"
finish "$tmp/coinfly.wav" coinFly

# coinLose: coins slipping away, a falling glissando with a wobble.
sox -n "${S[@]}" "$tmp/l1.wav" synth 0.5 triangle 900:260 fade p 0.005 0.5 0.2 tremolo 14 40 vol 0.6
finish "$tmp/l1.wav" coinLose

# taskCompleted: a small fanfare, three quick notes and a major chord.
parts=()
for n in G4 C5 E5; do
  tone "$tmp/t_$n.wav" 0.1 triangle "$n" vol 0.5
  parts+=("$tmp/t_$n.wav")
done
tone "$tmp/tc1.wav" 0.7 triangle G5 vol 0.45
tone "$tmp/tc2.wav" 0.7 triangle E5 vol 0.35
tone "$tmp/tc3.wav" 0.7 triangle C5 vol 0.35
bell "$tmp/tc4.wav" 0.7 C7 0.12
sox -m "$tmp/tc1.wav" "$tmp/tc2.wav" "$tmp/tc3.wav" "$tmp/tc4.wav" "${S[@]}" "$tmp/tc.wav"
seq_ "$tmp/task.wav" "${parts[@]}" "$tmp/tc.wav"
finish "$tmp/task.wav" taskCompleted

# unlockLandItem: the clack of a lock opening, then a rising sweep and a chime.
sox -n "${S[@]}" "$tmp/o1.wav" synth 0.05 whitenoise fade p 0.001 0.05 0.04 bandpass 2500 800 vol 0.8
sox -n "${S[@]}" "$tmp/o2.wav" synth 0.35 sine 300:1200 fade p 0.01 0.35 0.1 vol 0.4
bell "$tmp/o3.wav" 0.5 A6 0.4
seq_ "$tmp/unlock.wav" "$tmp/o1.wav" "$tmp/gap.wav" "$tmp/o2.wav" "$tmp/o3.wav"
finish "$tmp/unlock.wav" unlockLandItem

# birdFly: wing flaps (short filtered noise bursts) and two chirps.
parts=()
for i in 1 2 3 4 5 6; do
  sox -n "${S[@]}" "$tmp/f$i.wav" synth 0.07 pinknoise fade p 0.005 0.07 0.05 bandpass 900 600 vol 0.9
  sox -n "${S[@]}" "$tmp/fg$i.wav" trim 0 0.05
  parts+=("$tmp/f$i.wav" "$tmp/fg$i.wav")
done
seq_ "$tmp/flaps.wav" "${parts[@]}"
sox -n "${S[@]}" "$tmp/ch1.wav" synth 0.09 sine 2600:3600 fade p 0.005 0.09 0.04 vol 0.35
sox -n "${S[@]}" "$tmp/ch2.wav" synth 0.12 sine 3000:2400 fade p 0.005 0.12 0.05 vol 0.35
sox -n "${S[@]}" "$tmp/chg.wav" trim 0 0.2
seq_ "$tmp/chirps.wav" "$tmp/chg.wav" "$tmp/ch1.wav" "$tmp/gap.wav" "$tmp/ch2.wav" "$tmp/chg.wav"
sox -m "$tmp/flaps.wav" "$tmp/chirps.wav" "${S[@]}" "$tmp/bird.wav"
finish "$tmp/bird.wav" birdFly

# bugFly: the buzz of a swarm, a sawtooth hum with fast tremolo and a slow swell.
sox -n "${S[@]}" "$tmp/z1.wav" synth 0.9 sawtooth 190 fade t 0.2 0.9 0.3 tremolo 32 70 lowpass 1800 vol 0.5
sox -n "${S[@]}" "$tmp/z2.wav" synth 0.9 sawtooth 243 fade t 0.3 0.9 0.3 tremolo 27 60 lowpass 1800 vol 0.35
sox -m "$tmp/z1.wav" "$tmp/z2.wav" "${S[@]}" "$tmp/bug.wav"
finish "$tmp/bug.wav" bugFly -5

# --- m_hall: a gentle pastoral loop in C pentatonic, 16 bars at 96 beats a minute (40 s). ---
BEAT=0.625
# Melody: note:beats, "R" a rest. Four phrases of four bars (16 beats each).
MELODY=(
  E5:1 G5:1 A5:2 G5:1 E5:1 D5:2  C5:1 D5:1 E5:1 G5:1 E5:4
  A5:1 C6:1 A5:1 G5:1 E5:2 G5:2  D5:1 E5:1 D5:1 C5:1 D5:4
  E5:1 G5:1 A5:2 C6:1 A5:1 G5:2  A5:1 G5:1 E5:1 D5:1 E5:4
  G5:1 E5:1 D5:1 C5:1 A4:2 C5:2  D5:1 E5:1 D5:1 A4:1 C5:4
)
# Chords per bar, three notes each (low pad) and a bass note.
CHORDS=(
  "C4 E4 G4:C3" "A3 C4 E4:A2" "F3 A3 C4:F2" "C4 E4 G4:C3"
  "F3 A3 C4:F2" "C4 E4 G4:C3" "G3 B3 D4:G2" "G3 D4 G4:G2"
  "C4 E4 G4:C3" "F3 A3 C4:F2" "A3 C4 E4:A2" "C4 E4 G4:C3"
  "F3 A3 C4:F2" "A3 C4 E4:A2" "G3 B3 D4:G2" "C4 E4 G4:C3"
)

# Melody voice: a flute-like sine with a breath of vibrato.
parts=()
i=0
for item in "${MELODY[@]}"; do
  note="${item%%:*}"
  beats="${item##*:}"
  dur="$(awk -v b="$beats" -v t="$BEAT" 'BEGIN{printf "%.4f", b*t}')"
  f="$(freq "$note")"
  sox -n "${S[@]}" "$tmp/m$i.wav" synth "$dur" sine "$f" sine "$(awk -v f="$f" 'BEGIN{printf "%.3f", f*2}')" \
    remix - fade q 0.03 "$dur" "$(awk -v d="$dur" 'BEGIN{printf "%.3f", d*0.35}')" tremolo 5 12 vol 0.5
  parts+=("$tmp/m$i.wav")
  i=$((i + 1))
done
seq_ "$tmp/melody.wav" "${parts[@]}"

# Plucked accompaniment: the chord broken into eighths, like a zither.
BAR="$(awk -v t="$BEAT" 'BEGIN{printf "%.4f", 4*t}')"
EIGHTH="$(awk -v t="$BEAT" 'BEGIN{printf "%.4f", t/2}')"
parts=()
pads=()
b=0
for ch in "${CHORDS[@]}"; do
  notes="${ch%%:*}"
  bass="${ch##*:}"
  read -r n1 n2 n3 <<<"$notes"
  pattern=("$n1" "$n2" "$n3" "$n2" "$n1" "$n2" "$n3" "$n2")
  j=0
  for n in "${pattern[@]}"; do
    sox -n "${S[@]}" "$tmp/p${b}_$j.wav" synth "$EIGHTH" pluck "$(freq "$n")" fade p 0.002 "$EIGHTH" 0.05 vol 0.28
    parts+=("$tmp/p${b}_$j.wav")
    j=$((j + 1))
  done
  # Soft bass on beats one and three.
  half="$(awk -v t="$BEAT" 'BEGIN{printf "%.4f", 2*t}')"
  sox -n "${S[@]}" "$tmp/bass$b.wav" synth "$half" triangle "$(freq "$bass")" fade q 0.01 "$half" 0.6 vol 0.4
  pads+=("$tmp/bass$b.wav" "$tmp/bass$b.wav")
  b=$((b + 1))
done
seq_ "$tmp/pluck_raw.wav" "${parts[@]}"
# Plucks are bright at the onset; a gentle low-pass makes them soft like nylon strings.
sox "$tmp/pluck_raw.wav" "${S[@]}" "$tmp/pluck.wav" lowpass 2200 lowpass 3500
seq_ "$tmp/bass.wav" "${pads[@]}"

sox -m -v 1 "$tmp/melody.wav" -v 1 "$tmp/pluck.wav" -v 0.8 "$tmp/bass.wav" "${S[@]}" "$tmp/once.wav"
# Reverb over two copies, keeping the second: its start carries the tail of the first, so the
# loop joins without a seam.
sox "$tmp/once.wav" "$tmp/once.wav" "${S[@]}" "$tmp/twice.wav"
LOOP="$(awk -v t="$BEAT" 'BEGIN{printf "%.4f", 64*t}')"
sox "$tmp/twice.wav" "${S[@]}" "$tmp/wet.wav" gain -6 reverb 35 50 70 trim "$LOOP" gain -n -4
sox "$tmp/wet.wav" -C 3 "$bgm/m_hall.ogg"

echo "sounds written to $se and $bgm"
