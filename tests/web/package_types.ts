// Compiled with tsc --noEmit in a project where the tarball is installed:
// the package's types resolve through its package.json, the equaliser node
// among them.
import {
  createEqualizerNode,
  createKurvix,
  type CreatedGraph,
  type EqualizerNode,
  type Kurvix,
} from 'kurvix';

async function play(context: AudioContext): Promise<boolean> {
  const k: Readonly<Kurvix> = await createKurvix();
  const graph: Readonly<CreatedGraph> = k.createGraph({ sampleRate: context.sampleRate });
  graph.GraphInitEx(-18, 18, 20, 20000, 1000, 300);
  graph.GraphSetEQState(3, 1);
  const node: EqualizerNode = await createEqualizerNode(context, graph, { channels: 2 });
  new OscillatorNode(context).connect(node).connect(context.destination);
  graph.GraphSetEQGain(3, 6);
  const taken: boolean = await node.update(graph);
  return taken;
}

void play;
