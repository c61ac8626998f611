"""A private PulseAudio sound server with one null sink, and a recording of
what is played to it, for tests that listen to the programs."""

import shutil
import subprocess
import tempfile
from pathlib import Path

from desktop_rig import RigError, scaled, wait_for

RATE = 44100
SINK = "clipmaven_probe"


class SoundServer:
    """PulseAudio with a null sink as its only, default, sink, on a socket of
    its own; `env` is what a program needs to play to it."""

    def __init__(self):
        self.folder = Path(tempfile.mkdtemp(prefix="clipmaven-sound-"))
        self.socket = self.folder / "native"
        self.env = {"PULSE_SERVER": f"unix:{self.socket}", "PULSE_COOKIE": str(self.folder / "cookie")}
        self.processes = []

    def start(self):
        """Starts the server; stops it again when it does not come up."""
        try:
            self._start_server()
        except BaseException:
            self.stop()
            raise
        return self

    def _start_server(self):
        runtime = self.folder / "runtime"
        runtime.mkdir(mode=0o700)
        server_env = {"HOME": str(self.folder), "XDG_RUNTIME_DIR": str(runtime),
                      "PATH": "/usr/bin:/bin"}
        self.processes.append(subprocess.Popen(
            ["pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1", "--disallow-exit",
             "--use-pid-file=no", "--disable-shm=yes",
             f"--load=module-null-sink sink_name={SINK} rate={RATE}",
             f"--load=module-native-protocol-unix socket={self.socket} auth-anonymous=1",
             f"--load=module-always-sink"],
            env=server_env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
        wait_for(lambda: self._pactl("info").returncode == 0, what="the sound server")
        self._pactl("set-default-sink", SINK)

    def stop(self):
        for process in reversed(self.processes):
            if process.poll() is None:
                process.terminate()
                try:
                    process.wait(timeout=scaled(10))
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()
        shutil.rmtree(self.folder, ignore_errors=True)

    def _pactl(self, *arguments):
        return subprocess.run(["pactl", *arguments], env={**self.env, "PATH": "/usr/bin:/bin"},
                              capture_output=True, timeout=scaled(10))

    def record(self):
        """Starts recording the sink's monitor; returns the recording."""
        recording = Recording(self.folder / f"recording-{len(self.processes)}.raw")
        process = subprocess.Popen(
            ["parec", f"--device={SINK}.monitor", "--format=s16le", f"--rate={RATE}",
             "--channels=1", "--raw", "--latency-msec=20", str(recording.path)],
            env={**self.env, "PATH": "/usr/bin:/bin"},
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.processes.append(process)
        # The monitor delivers silence while nothing plays, so the file grows
        # from the start.
        wait_for(lambda: recording.length() > 0, what="the recording to start")
        return recording


class Recording:
    """Mono 16-bit samples at RATE, as parec writes them."""

    def __init__(self, path):
        self.path = path

    def length(self):
        return self.path.stat().st_size if self.path.exists() else 0

    def peak(self, start=0, end=None):
        """The peak amplitude (0 to 1) between two byte offsets, as sox
        measures it."""
        data = self.path.read_bytes()[start:end]
        data = data[:len(data) // 2 * 2]
        if not data:
            raise RigError("nothing recorded in that stretch")
        result = subprocess.run(
            ["sox", "-t", "raw", "-r", str(RATE), "-e", "signed", "-b", "16", "-c", "1", "-",
             "-n", "stat"], input=data, capture_output=True, timeout=scaled(30))
        for line in result.stderr.decode().splitlines():
            if line.startswith("Maximum amplitude:"):
                return float(line.split(":")[1])
        raise RigError(f"sox gave no amplitude: {result.stderr.decode()}")
