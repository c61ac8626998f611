"""The confirmation sound after a copy, heard for real: the tray program plays
to a private sound server whose only sink is recorded while it copies."""

import unittest

from clipmaven_rig import MAVTRAY, DesktopTestCase
from desktop_rig import wait_for
from sound_rig import RATE, SoundServer

RIGHT = 3
# Long enough for a sound that was started to be heard in the recording.
LISTENING_SECONDS = 1.5
SILENCE = 0.0
AUDIBLE = 0.05


class ConfirmationSoundTest(DesktopTestCase):
    def setUp(self):
        super().setUp()
        self.sound = SoundServer().start()
        self.addCleanup(self.sound.stop)
        self.desktop.env.update(self.sound.env)
        self.text = "Kind regards,\nA. N. Other\n"
        self.store = {"Count": {"Number": "1"},
                      "Text1": {"Name": "Regards", "Path": str(self.text_file("regards.txt", self.text))},
                      "Options": {"Sound": "No Audio Verification"}}
        self.write_store(self.store)

    def copy_the_entry(self, icon):
        self.desktop.set_clipboard("sentinel")
        self.choose(self.open_menu(icon, RIGHT), 0)
        wait_for(lambda: self.desktop.clipboard() == self.text, what="the entry's text copied")

    def test_a_copy_sounds_with_audio_verification_and_is_silent_without(self):
        tray = self.start(MAVTRAY)
        self.addCleanup(lambda: tray.poll() is None and tray.terminate())
        icon = self.desktop.wait_for_tray_icon()
        recording = self.sound.record()

        self.copy_the_entry(icon)
        silent_from = recording.length()
        silent_to = silent_from + int(LISTENING_SECONDS * RATE) * 2
        wait_for(lambda: recording.length() >= silent_to, what="a stretch recorded after the copy")

        self.store["Options"]["Sound"] = "Audio Verification"
        self.write_store(self.store)
        heard_from = recording.length()
        self.copy_the_entry(icon)
        wait_for(lambda: recording.peak(heard_from) >= AUDIBLE,
                 what="the confirmation sound in the recording")

        self.assertEqual(recording.peak(0, heard_from), SILENCE)


if __name__ == "__main__":
    unittest.main()
