#!/usr/bin/env python3
"""Turns a .ts file made by lupdate into a pseudo-language: every text translated as itself in
brackets, so a test can tell a translated text from one that bypassed tr()."""
import sys
import xml.etree.ElementTree as ET

path = sys.argv[1]
tree = ET.parse(path)
for message in tree.iter('message'):
    translation = message.find('translation')
    translation.attrib.pop('type', None)
    translation.text = '[' + message.findtext('source') + ']'
tree.getroot().set('language', 'xx')
tree.write(path, encoding='utf-8', xml_declaration=True)
