"""Records through parec (16-bit mono at 22050 Hz) into a WAV file until told to stop
(SIGTERM), and notes in OUT.wav.zeiten, one line a piece as parec hands the samples on, how
many samples had come and the wall time the piece arrived.

Each piece comes some milliseconds after the server took its samples, how long after varies
from piece to piece; so does the moment the recording stops, which alone would put the
whole recording off by as much. From the pieces hoeren.py tells when each sample was taken.

Usage: mitschnitt.py OUT.wav PAREC_ARGUMENTS...
"""
import signal
import subprocess
import sys
import time
import wave


def main():
    pfad, *argumente = sys.argv[1:]
    parec = subprocess.Popen(["parec", "--raw", "--rate=22050", "--channels=1", "--format=s16le", *argumente],
                             stdout=subprocess.PIPE)
    signal.signal(signal.SIGTERM, lambda *_: parec.terminate())
    proben = 0
    rest = b""
    with wave.open(pfad, "wb") as w, open(pfad + ".zeiten", "w") as zeiten:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(22050)
        while True:
            stueck = parec.stdout.read1(1 << 16)
            angekommen = time.time()
            if not stueck:
                break
            stueck = rest + stueck
            ganz = len(stueck) - len(stueck) % 2
            rest = stueck[ganz:]
            w.writeframes(stueck[:ganz])
            proben += ganz // 2
            zeiten.write(f"{proben} {angekommen:.6f}\n")
    parec.wait()


if __name__ == "__main__":
    main()
