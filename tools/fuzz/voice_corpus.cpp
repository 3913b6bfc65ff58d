// Writes the seed corpus of the voice fuzz target into the folder given: small WAV files of speech,
// tones, noise, silence, a clipped square, and headers with LIST chunks, odd sizes and odd fields.
#include <cstdio>
#include <string>

#include "voice/testing/synth.hpp"

namespace synth = lumeko::voice::synth;

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
    return 2;
  }
  const std::string dir = argv[1];
  int n = 0;
  const auto put = [&](const synth::Samples& s, const synth::WavOptions& o = {}) {
    synth::write_wav(dir + "/seed-" + std::to_string(n++) + ".wav", s, o);
  };
  put(synth::phrase(1.5, 1));
  put(synth::phrase(0.8, 2));
  put(synth::vowel(0.5, 150, synth::kVowelA, 9000));
  put(synth::vowel(0.4, 320, synth::kVowelI, 20000));
  put(synth::tone(0.5, 440, 30000, 5, 0.05));
  put(synth::glide(0.6, 100, 380, 12000));
  put(synth::noise(0.5, 32767));
  put(synth::clipped_square(0.4, 200));
  put(synth::silence(0.3));
  put(synth::Samples{});
  synth::WavOptions list;
  list.extra_chunk = std::string("LIST\x04\x00\x00\x00INFO", 12);
  put(synth::phrase(0.5, 3), list);
  synth::WavOptions stereo;
  stereo.channels = 2;
  put(synth::phrase(0.5, 4), stereo);
  synth::WavOptions wide;
  wide.bits = 24;
  put(synth::tone(0.2, 300, 1000), wide);
  synth::WavOptions big;
  big.data_bytes = 0x7FFFFFF0;
  put(synth::phrase(0.5, 5), big);
  synth::WavOptions odd;
  odd.data_bytes = 1001;
  put(synth::phrase(0.3, 6), odd);
  std::printf("%d seeds in %s\n", n, dir.c_str());
  return 0;
}
